// The window draws only frames that differ from what it shows, and lets
// changes under a pixel wait a few ticks. These tests play the real game in
// an offscreen window with the software renderer, which keeps its picture
// between frames, and compare what the screen shows after a stretch of rest
// with what a full redraw of the same moment gives: nothing stale may stay.
#include "app/GameRun.h"
#include "app/PlayScene.h"
#include "board/Board.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextureStore.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/sdl/SdlBackend.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "screen/BoardCatalogue.h"
#include "screen/HelpPopup.h"
#include "screen/UIBoard.h"
#include "screen/UIHelp.h"
#include "tests/app/FreshGameState.h"
#include "tests/progress/ProgressTesting.h"
#include "ui/UICanvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace crumb {
namespace {

// How two pictures of the screen differ: the pixels that differ by more
// than a tolerance, the box around them, and the largest channel difference.
struct PixelDifference {
    int pixels = 0;
    int largest = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

std::ostream& operator<<(std::ostream& out, const PixelDifference& d) {
    if (d.pixels == 0) return out << "no pixel differs (largest channel difference " << d.largest << ")";
    return out << d.pixels << " pixels differ, by up to " << d.largest << " in a channel, within x " << d.left << ".."
               << d.right << ", y " << d.top << ".." << d.bottom;
}

PixelDifference Compare(const SDL_Surface& a, const SDL_Surface& b, int tolerance) {
    PixelDifference d;
    if (a.w != b.w || a.h != b.h) {
        d.pixels = -1;
        return d;
    }
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const Uint8*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const Uint8*>(b.pixels) + y * b.pitch;
        for (int x = 0; x < a.w; ++x) {
            int most = 0;
            for (int channel = 0; channel < 3; ++channel)
                most = std::max(most, std::abs(rowA[4 * x + channel] - rowB[4 * x + channel]));
            d.largest = std::max(d.largest, most);
            if (most <= tolerance) continue;
            ++d.pixels;
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
        }
    }
    return d;
}

// The game as main() wires it, in an offscreen window with the renderer
// named, in a fresh data directory with the shipped settings and a fixed
// wall clock.
class StillScreenTest : public ::testing::TestWithParam<const char*>, protected testing::FreshGameState {
protected:
    void SetUp() override {
        window = SdlBackend::Create({.prefPath = dir.Path().string(), .vsync = false, .renderer = GetParam()});
        ASSERT_NE(window, nullptr);
        if (window->RendererName() != GetParam()) GTEST_SKIP() << "no " << GetParam() << " renderer here";
        window->SetSortingLayers(PlaySortingLayers());
    }

    // A clip leaves every pixel it lets through as a whole redraw draws it:
    // OpenGL clips by the scissor, and the software renderer copies a
    // picture at rest unscaled, from a texture of the pixels it covers.
    // Anything left stale (a picture a pixel off, an old label, an old photo,
    // a cover blended twice) differs.
    static PixelDifference Differ(const SDL_Surface& a, const SDL_Surface& b) { return Compare(a, b, 0); }
    void TearDown() override {
        run.reset();
        bare.reset();
        window.reset();
    }

    // The whole game, or a game with an empty scene.
    void StartGame() {
        run = std::make_unique<GameRun>(*window, PlaySource{}, std::nullopt, std::nullopt);
        window->Attach(run->game());
    }
    void StartBareGame() {
        bare = std::make_unique<Game>(*window);
        window->Attach(*bare);
    }
    Game& game() { return run ? run->game() : *bare; }
    Board* board() {
        const UIBoard* link = UIBoard::Find(game().scene());
        return link ? link->board : nullptr;
    }
    bool Waiting() { return board() && board()->state == GAME_STATE::WAITING_USER_SWAP && board()->Idle(); }

    // A finger dragged from one cell onto the next and lifted, in screen
    // pixels through the game's input, as the window sends it.
    void Swap(HeadlessRunner& runner, int row, int column, int toRow, int toColumn) {
        const Vec2 from = game().camera().WorldToScreen(board()->NodeLocalPosition(row, column));
        const Vec2 to = game().camera().WorldToScreen(board()->NodeLocalPosition(toRow, toColumn));
        const Tick now = game().time().tick();
        game().input().Queue(now + 1, TouchPhase::Down, from);
        game().input().Queue(now + 3, TouchPhase::Move, Vec2{(from.x + to.x) / 2, (from.y + to.y) / 2});
        game().input().Queue(now + 5, TouchPhase::Move, to);
        game().input().Queue(now + 7, TouchPhase::Up, to);
        runner.RunTicks(8);
    }

    // What the screen shows now, and what a full redraw of this moment
    // shows: the same frame drawn afresh from the scene.
    // When they differ, both are left as BMP files to look at.
    std::pair<SurfacePtr, SurfacePtr> ShownAndRedrawn() {
        SurfacePtr shown = window->ReadScreen();
        const auto drawnBefore = window->presentCounts().presented;
        window->RedrawAll();
        window->Present(game().scene());
        EXPECT_EQ(window->presentCounts().presented, drawnBefore + 1) << "the full redraw was not drawn";
        SurfacePtr redrawn = window->ReadScreen();
        if (shown && redrawn && Differ(*shown, *redrawn).pixels != 0) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '_');
            const auto folder = std::filesystem::path(::testing::TempDir());
            SDL_SaveBMP(shown.get(), (folder / (name + "_shown.bmp")).string().c_str());
            SDL_SaveBMP(redrawn.get(), (folder / (name + "_redrawn.bmp")).string().c_str());
            ADD_FAILURE() << "the screen and its full redraw are in " << folder.string();
        }
        return {std::move(shown), std::move(redrawn)};
    }

    std::unique_ptr<SdlBackend> window;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<Game> bare;
};

TEST_P(StillScreenTest, AfterACascadeAndARestTheScreenIsWhatAFullRedrawShows) {
    StartGame();
    run->Start({kPlaySceneName, 1, std::nullopt, ""});
    // Every tick runs and is offered to the window, as in a window that is
    // never behind; the window itself decides what to draw.
    HeadlessRunner runner(game());
    ASSERT_TRUE(runner.RunUntil([&] { return Waiting(); }, 30.0));
    // A new player's level 1 opens on the tutorial's first page; its next
    // page teaches the swap below.
    ASSERT_NE(UIHelp::instance, nullptr);
    GameObject* page = UIHelp::instance->current.Get();
    ASSERT_NE(page, nullptr);
    page->GetComponent<HelpPopup>()->NextButtonUp();
    runner.RunFor(0.5);
    Swap(runner, 0, 5, 1, 5);  // level 1's tutorial swap lines up three red cookies
    ASSERT_TRUE(runner.RunUntil([&] { return !Waiting(); }, 2.0));
    ASSERT_TRUE(runner.RunUntil([&] { return Waiting(); }, 30.0));
    const SdlBackend::PresentCounts during = window->presentCounts();
    // A second of rest in real time, the window sleeping through what it may.
    const Tick rest = game().time().tick() + 60;
    while (game().time().tick() < rest) game().PacedFrame(rest);

    const SdlBackend::PresentCounts after = window->presentCounts();
    EXPECT_GT(during.slightWaits, 0) << "the pieces' last steps under a pixel were never kept waiting";
    EXPECT_GT(during.partly, 0) << "no frame was drawn only where it changed";
    EXPECT_GT(after.unchanged, during.unchanged) << "the rest was drawn again";
    const auto [shown, redrawn] = ShownAndRedrawn();
    ASSERT_TRUE(shown && redrawn);
    EXPECT_EQ(Differ(*shown, *redrawn).pixels, 0) << Differ(*shown, *redrawn);
}

TEST_P(StillScreenTest, WhatTheDrawListCannotTellIsDrawnAndSlightMovesAreNotLeftBehind) {
    StartBareGame();
    game().camera().orthographicSize = 5.0f;  // 72 pixels a world unit on the 405 x 720 window
    Texture& photo = GameTextures().Add("Avatars/still-screen-test");
    GameObject* object = game().scene().CreateObject("Photo");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->picture = photo.name;
    sprite->size = {2, 2};
    const auto svg = [](const char* colour) {
        const std::string text = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)") +
                                 R"(<rect width="10" height="10" fill=")" + colour + R"("/></svg>)";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    ASSERT_TRUE(GameTextures().Replace(photo.name, svg("#204080")));
    game().Frame();
    game().Frame();
    auto drawn = window->presentCounts().presented;
    game().Frame();
    EXPECT_EQ(window->presentCounts().presented, drawn) << "a screen at rest is not drawn again";

    // A downloaded picture (a friend's photo) arrives while nothing moves:
    // the draw list stays the same, but the pixels do not.
    ASSERT_TRUE(GameTextures().Replace(photo.name, svg("#d08020")));
    game().Frame();
    EXPECT_EQ(window->presentCounts().presented, drawn + 1);
    {
        const auto [shown, redrawn] = ShownAndRedrawn();
        ASSERT_TRUE(shown && redrawn);
        EXPECT_EQ(Differ(*shown, *redrawn).pixels, 0) << "the new photo: " << Differ(*shown, *redrawn);
    }

    // A countdown that ticks over while nothing else moves.
    GameObject* timer = game().scene().CreateObject("Timer");
    timer->transform().localPosition = {0, 400, 0};
    auto* label = timer->AddComponent<Text>();
    label->text = "5:00";
    label->fontSize = 40;
    game().Frame();
    drawn = window->presentCounts().presented;
    label->text = "4:59";
    game().Frame();
    EXPECT_EQ(window->presentCounts().presented, drawn + 1);
    {
        const auto [shown, redrawn] = ShownAndRedrawn();
        ASSERT_TRUE(shown && redrawn);
        EXPECT_EQ(Differ(*shown, *redrawn).pixels, 0) << "the new time: " << Differ(*shown, *redrawn);
    }

    // A drift of a quarter pixel a tick, then a stop: each step alone is too
    // small to draw at once, but the screen ends where the picture is.
    drawn = window->presentCounts().presented;
    for (int tick = 0; tick < 10; ++tick) {
        object->transform().localPosition.x += 0.25f / 72.0f;
        game().Frame();
    }
    EXPECT_LE(window->presentCounts().presented - drawn, 4) << "a slow drift is drawn at a lower rate";
    EXPECT_GT(window->presentCounts().partly, 0) << "only where the picture moved";
    for (int tick = 0; tick < SdlBackend::kSlightChangeTicks; ++tick) game().Frame();
    drawn = window->presentCounts().presented;
    for (int tick = 0; tick < 30; ++tick) game().Frame();
    EXPECT_EQ(window->presentCounts().presented, drawn) << "the last slight step was still waiting to be drawn";
    const auto [shown, redrawn] = ShownAndRedrawn();
    ASSERT_TRUE(shown && redrawn);
    EXPECT_EQ(Differ(*shown, *redrawn).pixels, 0) << "after the drift: " << Differ(*shown, *redrawn);
}

// A cover dims the screen around a hole, as the tutorial's does, over a
// board whose columns fall in turn; then it fades out while they still fall,
// and goes. Each falling piece's box cuts the pieces beside it and the cover
// over them: what the cut redraws must meet what lies around it.
TEST_P(StillScreenTest, ATranslucentCoverFadingOverAMovingBoardLeavesNothingStale) {
    StartBareGame();
    game().camera().orthographicSize = 5.0f;  // 72 pixels a world unit on the 405 x 720 window
    const char* cakes[] = {"Cakes/cake_1_1", "Cakes/cake_2_1", "Cakes/cake_3_1", "Cakes/cake_1_2"};
    // Pieces of 43.2 pixels that touch, as on level 1's board.
    constexpr float kCell = 0.6f;
    std::vector<GameObject*> pieces;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 7; ++column) {
            GameObject* piece = game().scene().CreateObject("Piece");
            auto* sprite = piece->AddComponent<SpriteRenderer>();
            sprite->picture = cakes[(row * 7 + column) % 4];
            sprite->size = {kCell, kCell};
            piece->transform().localPosition = {kCell * static_cast<float>(column - 3) + 0.013f,
                                                kCell * static_cast<float>(3 - row) - 0.021f, 0};
            pieces.push_back(piece);
        }
    // Strips of a translucent colour laid edge to edge around a hole over the
    // middle of the board (canvas units: 720 x 1280, y up).
    GameObject* cover = game().scene().CreateObject("Cover");
    const Color dim{0.04f, 0.03f, 0.02f, 0.62f};
    struct Strip {
        Vec2 at, size;
    };
    for (const Strip& s : {Strip{{0, 440}, {720, 400}}, Strip{{0, -440}, {720, 400}}, Strip{{-235, 0}, {250, 480}},
                           Strip{{235, 0}, {250, 480}}}) {
        GameObject* strip = game().scene().CreateObject("Strip", cover);
        strip->transform().localPosition = {s.at.x, s.at.y, 0};
        auto* image = strip->AddComponent<Image>();
        image->picture = WhitePixelPicture();
        image->size = s.size;
        image->color = dim;
    }
    const auto fall = [&](int frames, float step) {
        for (int frame = 0; frame < frames; ++frame) {
            // One column at a time falls by a part of a cell, as a refill does.
            for (std::size_t i = frame % 7; i < pieces.size(); i += 7)
                pieces[i]->transform().localPosition.y -= step;
            game().Frame();
        }
    };
    game().Frame();
    fall(20, 0.07f);
    for (int frame = 0; frame < 24; ++frame) {
        for (GameObject* strip : cover->children()) strip->GetComponent<Image>()->color.a = dim.a * (1.0f - frame / 24.0f);
        fall(1, 0.05f);
    }
    cover->SetActive(false);
    fall(20, 0.07f);
    for (int frame = 0; frame < 10; ++frame) game().Frame();
    EXPECT_GT(window->presentCounts().partly, 0) << "no frame was drawn only where it changed";
    const auto [shown, redrawn] = ShownAndRedrawn();
    ASSERT_TRUE(shown && redrawn);
    EXPECT_EQ(Differ(*shown, *redrawn).pixels, 0) << Differ(*shown, *redrawn);
}

INSTANTIATE_TEST_SUITE_P(Renderers, StillScreenTest, ::testing::Values("software", "opengl"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace crumb
