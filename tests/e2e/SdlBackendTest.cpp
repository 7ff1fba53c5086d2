/*
 * Drives the SDL backend from both ends: scenes are drawn and judged by single pixels of a saved
 * screenshot, and SDL events are pushed into the queue and judged by the game's input or the
 * backend's state after a frame. The fixture builds a fresh backend and game for each test.
 * Drawing tests add objects and call PixelAt, which renders the scene itself, so they need no game
 * frame. Event tests must call Frame after pushing, since that is when the queue is read.
 */
#include "engine/sdl/SdlBackend.h"

#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "tests/support/LogLines.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace crumb {
namespace {

// The channels are plain ints, not bytes, which leaves room for the -1 values PixelAt returns on
// failure.
struct Rgb {
    int r, g, b;
    friend bool operator==(Rgb, Rgb) = default;
};

// Lets a failed comparison print the two colours in readable form.
std::ostream& operator<<(std::ostream& out, Rgb c) { return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")"; }

constexpr Rgb kBackground{43, 29, 22};

// Draws scenes into an offscreen window (the tests run with the offscreen
// video driver) with the software renderer, and reads the pixels back.
class SdlBackendTest : public ::testing::Test {
protected:
    // The game is constructed on the backend, so the backend has to exist first, and Attach needs
    // the finished game. The assertion stops the setup before a null backend is dereferenced.
    void SetUp() override {
        backend = SdlBackend::Create({.prefPath = ::testing::TempDir(), .vsync = false, .renderer = "software"});
        ASSERT_NE(backend, nullptr);
        game = std::make_unique<Game>(*backend);
        backend->Attach(*game);
        game->camera().orthographicSize = 5.0f;  // 72 pixels a unit on the 405 x 720 window
    }
    // The game was built on a reference to the backend, so it has to go first.
    void TearDown() override {
        game.reset();
        backend.reset();
    }

    // Adds a sprite of 2 x 2 units, 144 pixels a side, centred on the given position. With no
    // picture named it shows as a plain block of its colour, which is what the pixel checks count
    // on.
    GameObject* Square(const char* name, Vec3 at, Color color, int order, std::string picture = "") {
        GameObject* object = game->scene().CreateObject(name);
        object->transform().localPosition = at;
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->picture = std::move(picture);
        sprite->size = {2, 2};
        sprite->color = color;
        sprite->sortingOrder = order;
        return object;
    }

    // The picture the scene shows now, pixel (x, y) from the top-left.
    Rgb PixelAt(int x, int y) {
        // Each call renders the scene again and overwrites the same file, so a change made between
        // two calls is seen, at the price of a full draw per pixel.
        const auto file = std::filesystem::path(::testing::TempDir()) / "sdl_backend_test.bmp";
        // No channel of a real pixel can be -1, so a failed save or load cannot equal an expected
        // colour.
        if (!backend->SaveScreenshot(game->scene(), file)) return {-1, -1, -1};
        SDL_Surface* loaded = SDL_LoadBMP(file.string().c_str());
        if (!loaded) return {-1, -1, -1};
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond four
        // bytes a pixel. RGBA32 keeps the bytes in the order red, green, blue, alpha on any
        // machine, so indexes 0 to 2 are the colour.
        const auto* pixel = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        const Rgb color{pixel[0], pixel[1], pixel[2]};
        SDL_FreeSurface(rgba);
        return color;
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<Game> game;
};

TEST_F(SdlBackendTest, OpensThePortraitWindowAndFollowsItsPixels) {
    EXPECT_EQ(backend->WindowSize(), (ScreenSize{405, 720}));
    EXPECT_EQ(backend->Screen(), (ScreenSize{405, 720}));
    EXPECT_EQ(game->camera().ScreenWidth(), 405);
    EXPECT_EQ(backend->RendererName(), "software");
    EXPECT_EQ(PixelAt(5, 5), kBackground);
}

TEST_F(SdlBackendTest, HigherSortingOrderDrawsInFrontWhateverTheCreationOrder) {
    // The front square covers x 130 to 274 and the back one 202 to 346. Pixel 238 lies in both,
    // 312 in the back one alone and 102 in neither. The front square is created first, so drawing
    // in creation order would put blue on top.
    Square("Front", {0, 0, 0}, {1, 0, 0, 1}, 2);
    Square("Back", {1, 0, 0}, {0, 0, 1, 1}, 1);
    // Screen centre (202, 360); one unit is 72 pixels.
    EXPECT_EQ(PixelAt(202 + 36, 360), (Rgb{255, 0, 0})) << "the overlap shows the front square";
    EXPECT_EQ(PixelAt(202 + 110, 360), (Rgb{0, 0, 255})) << "the back square shows beside it";
    EXPECT_EQ(PixelAt(202 - 100, 360), kBackground);
}

TEST_F(SdlBackendTest, InterfaceDrawsOverTheWorldAndAHorizontalFillCutsTheImage) {
    // The bar covers x 90 to 315 and its filled half ends near 202, while the world square covers
    // 130 to 274. Both probes, 152 and 252, therefore lie over the square, and its high sorting
    // order must not lift it above the interface.
    Square("World", {0, 0, 0}, {0, 0, 1, 1}, 100);
    GameObject* canvas = game->scene().CreateObject("Canvas");
    GameObject* bar = game->scene().CreateObject("Bar", canvas);
    auto* image = bar->AddComponent<Image>();
    image->size = {400, 100};  // 225 x 56 pixels at the window's canvas scale of 0.5625
    image->color = {0, 1, 0, 1};
    image->SetFillAmount(0.5f);
    EXPECT_EQ(PixelAt(202 - 50, 360), (Rgb{0, 255, 0})) << "the filled half, over the world square";
    EXPECT_EQ(PixelAt(202 + 50, 360), (Rgb{0, 0, 255})) << "the empty half shows what is behind";
}

TEST_F(SdlBackendTest, AMissingPictureDrawsAPlaceholderAndIsReportedOnce) {
    LogLines log;
    Square("Lost", {0, 0, 0}, Color::White(), 0, "Prefabs/NoSuchPicture");
    EXPECT_NE(PixelAt(202, 360), kBackground);
    // Draws the scene a second time, to give a repeated warning the chance to appear.
    PixelAt(202, 360);
    const std::string text = log.Text();
    const auto first = text.find("\"Prefabs/NoSuchPicture\" not found");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("\"Prefabs/NoSuchPicture\" not found", first + 1), std::string::npos) << text;
}

TEST_F(SdlBackendTest, TextIsDrawnInItsColour) {
    GameObject* label = game->scene().CreateObject("Label");
    auto* text = label->AddComponent<Text>();
    text->text = "MMMM";
    text->fontSize = 120;
    text->color = Color::White();
    // Which pixels a glyph covers depends on the font, so a row across the middle is sampled at
    // every second pixel instead of one fixed point. The limit of 200 lets slightly blended edges
    // count as white, and the loop stops at the fourth hit because each sample costs a full draw.
    int bright = 0;
    for (int x = 120; x < 290; x += 2) {
        const Rgb pixel = PixelAt(x, 360);
        bright += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
        if (bright > 3) break;
    }
    EXPECT_GT(bright, 3) << "white strokes of the letters across the middle";
}

TEST_F(SdlBackendTest, MouseDragsArriveAsTouchesInScreenPixels) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 100;
    event.button.y = 200;
    SDL_PushEvent(&event);
    game->Frame();
    EXPECT_TRUE(game->input().TouchDown());
    EXPECT_EQ(game->input().TouchPosition(), (Vec2{100, 200}));

    // SDL_Event is a union, so it is cleared before each reuse to keep fields of the previous
    // event from showing through. The motion and the release are both queued before one frame, and
    // the position must end at the release, (140, 215), not at the motion's (130, 210).
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 130;
    event.motion.y = 210;
    SDL_PushEvent(&event);
    event = {};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 140;
    event.button.y = 215;
    SDL_PushEvent(&event);
    game->Frame();
    EXPECT_TRUE(game->input().TouchUp()) << "the drag and its release, a frame after the press";
    EXPECT_EQ(game->input().TouchPosition(), (Vec2{140, 215}));

    // The button is up by now, so this motion must leave the last touch position alone.
    event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 300;
    event.motion.y = 300;
    SDL_PushEvent(&event);
    game->Frame();
    EXPECT_EQ(game->input().TouchPosition(), (Vec2{140, 215})) << "hovering is no touch";

    event = {};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    game->Frame();
    EXPECT_TRUE(backend->QuitRequested());
}

TEST_F(SdlBackendTest, MinimisingOrLeavingForTheHomeScreenPutsTheGameInTheBackground) {
    struct Case {
        Uint32 type;
        Uint8 windowEvent;
        bool background;
    };
    // Each row that expects the foreground follows one that expects the background. The state
    // carries over from row to row, so the order makes every row a real change.
    const Case cases[] = {
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
        {SDL_APP_WILLENTERBACKGROUND, 0, true},
        {SDL_APP_DIDENTERFOREGROUND, 0, false},
    };
    for (const Case& c : cases) {
        SDL_Event event{};
        event.type = c.type;
        // The window field shares its memory with the other event kinds and has a meaning for
        // window events alone.
        if (c.type == SDL_WINDOWEVENT) event.window.event = c.windowEvent;
        SDL_PushEvent(&event);
        game->Frame();
        EXPECT_EQ(backend->InBackground(), c.background) << c.type << " " << int(c.windowEvent);
    }
}

}  // namespace
}  // namespace crumb
