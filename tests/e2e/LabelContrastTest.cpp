// Every label of the level screen and its popups stays readable over what
// lies behind it: drawn in an offscreen window (the software renderer), each
// label is drawn once with the screen and once left out, and the pixels it
// changes tell where it stands and what is behind it. Both are whole redraws
// with every picture at its exact size (a screenshot's), so nothing but the
// label differs between them, wherever the frame before left the screen
// (a partial redraw, pictures drawn from nearby sizes). A label with a rim
// must stand out from its rim by 4.5 : 1 (the rim then carries it over any
// picture); a label without one must stand out by 4.5 : 1 from what is
// behind it.
#include "app/GameRun.h"
#include "app/PlayScene.h"
#include "board/Board.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/sdl/SdlBackend.h"
#include "map/MapScene.h"
#include "map/SplashScene.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "screen/BoardCatalogue.h"
#include "screen/UIBoard.h"
#include "screen/UIHud.h"
#include "tests/app/FreshGameState.h"
#include "tests/progress/ProgressTesting.h"
#include "ui/AnimatedButton.h"
#include "ui/CameraSize.h"
#include "ui/Popup.h"
#include "ui/TopPopup.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace crumb {
namespace {

struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<Uint8> rgba;
    const Uint8* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

// Relative luminance and contrast ratio as the web's accessibility
// guidelines define them.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

struct Rgb {
    double r, g, b;
};
Rgb Over(Color top, Rgb under) {
    return {top.r * top.a + under.r * (1 - top.a), top.g * top.a + under.g * (1 - top.a), top.b * top.a + under.b * (1 - top.a)};
}
double Luminance(Rgb c) { return Luminance(c.r, c.g, c.b); }

std::string PathOf(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* up = object.parent(); up; up = up->parent()) path = up->name() + "/" + path;
    return path;
}

void VisibleTexts(GameObject& object, std::vector<Text*>& out) {
    if (!object.activeSelf()) return;
    if (Text* text = object.GetComponent<Text>(); text && text->enabled() && !text->text.empty() && text->color.a > 0.05f)
        out.push_back(text);
    for (GameObject* child : object.children()) VisibleTexts(*child, out);
}

class LabelContrastTest : public ::testing::Test, protected testing::FreshGameState {
protected:
    void SetUp() override {
        backend = SdlBackend::Create({.prefPath = dir.Path().string(), .vsync = false, .renderer = "software"});
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        run.reset();
        backend.reset();
    }

    void StartLevel(int level) {
        run = std::make_unique<GameRun>(*backend, PlaySource{}, std::nullopt, std::nullopt);
        backend->Attach(run->game());
        backend->SetSortingLayers(PlaySortingLayers());
        GameData::instance->SaveOpendedLevel(level);  // a new player's furthest level: its tutorial shows
        run->game().SetDrawing(false);  // drawn only when looked at
        run->Start({kPlaySceneName, level, std::nullopt, {}});
        runner = std::make_unique<HeadlessRunner>(run->game(), true);
    }
    void StartScene(const char* name) {
        run = std::make_unique<GameRun>(*backend, PlaySource{}, std::nullopt, std::nullopt);
        backend->Attach(run->game());
        run->game().SetDrawing(false);
        run->Start({name, 0, std::nullopt, {}});
        runner = std::make_unique<HeadlessRunner>(run->game(), true);
    }
    Game& game() { return run->game(); }
    Scene& scene() { return run->game().scene(); }
    Board* board() {
        const UIBoard* link = UIBoard::Find(scene());
        return link ? link->board : nullptr;
    }
    bool Idle() { return board() && board()->Idle(); }
    void RunFor(double seconds) {
        runner->RunFor(seconds);
        if (const UICanvasScaler* scaler = scene().FindObjectOfType<UICanvasScaler>())
            backend->canvas().matchWidthOrHeight = scaler->matchWidthOrHeight;
    }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 20.0) {
        return runner->RunUntil(condition, seconds);
    }

    Pixels Draw() {
        Pixels pixels;
        const auto file = dir.Path() / "labels.bmp";
        if (!backend->SaveScreenshot(scene(), file)) return pixels;
        SDL_Surface* loaded = SDL_LoadBMP(file.string().c_str());
        if (!loaded) return pixels;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        pixels.width = rgba->w;
        pixels.height = rgba->h;
        pixels.rgba.resize(static_cast<std::size_t>(rgba->w * rgba->h * 4));
        for (int y = 0; y < rgba->h; ++y)
            std::copy_n(static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                        pixels.rgba.data() + static_cast<std::ptrdiff_t>(y * rgba->w * 4));
        SDL_FreeSurface(rgba);
        return pixels;
    }

    // Checks every label shown now; `where` names the screen in a failure.
    void CheckLabels(const std::string& where) {
        // Under an open popup only the popup is meant to be read: what lies
        // behind its dimming is not looked at.
        std::vector<Text*> texts;
        if (GameObject* canvas = scene().Find("Canvas")) {
            std::vector<GameObject*> layers = canvas->children();
            const auto top = std::find_if(layers.rbegin(), layers.rend(), [](const GameObject* child) {
                return child->activeSelf() && child->GetComponent<Popup>() && child->name().ends_with("(Clone)");
            });
            const auto from = top == layers.rend() ? layers.begin() : std::prev(top.base());
            for (auto layer = from; layer != layers.end(); ++layer) VisibleTexts(**layer, texts);
        }
        ASSERT_FALSE(texts.empty()) << where;
        const Pixels shown = Draw();
        if (const char* keep = std::getenv("CRUMB_CONTRAST_SHOTS")) {
            std::string name = where;
            std::replace(name.begin(), name.end(), ' ', '_');
            backend->SaveScreenshot(scene(), std::filesystem::path(keep) / (name + ".png"));
        }
        int measured = 0;
        for (Text* text : texts) {
            const Color fill = text->color;
            const Color rim = text->outline;
            text->color.a = 0;
            text->outline.a = 0;
            const Pixels hidden = Draw();
            text->color = fill;
            text->outline = rim;
            // The label's pixels: those it changes.
            std::vector<std::pair<int, int>> changed;
            for (int y = 0; y < shown.height; ++y)
                for (int x = 0; x < shown.width; ++x) {
                    const Uint8* a = shown.At(x, y);
                    const Uint8* b = hidden.At(x, y);
                    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24) changed.emplace_back(x, y);
                }
            if (changed.size() < 4) continue;  // covered by something drawn over it
            ++measured;
            const bool rimmed = text->outlineWidth > 0.0f && rim.a > 0.05f;
            // What is behind the label: the worst of its pixels, leaving out the
            // faintest twentieth (an edge of a picture crossing one letter).
            struct Measure {
                double contrast;
                int x, y;
            };
            std::vector<Measure> contrasts;
            for (const auto& [x, y] : changed) {
                const Uint8* b = hidden.At(x, y);
                const Rgb behind{b[0] / 255.0, b[1] / 255.0, b[2] / 255.0};
                const Rgb edge = rimmed ? Over(rim, behind) : behind;
                contrasts.push_back({Contrast(Luminance(Over(fill, edge)), Luminance(edge)), x, y});
            }
            std::sort(contrasts.begin(), contrasts.end(), [](const Measure& a, const Measure& b) { return a.contrast < b.contrast; });
            const Measure worst = contrasts[contrasts.size() / 20];
            const Uint8* behind = hidden.At(worst.x, worst.y);
            EXPECT_GE(worst.contrast, 4.5) << where << ": \"" << text->text << "\" (" << PathOf(text->gameObject()) << ") "
                                           << (rimmed ? "against its rim" : "against what is behind it") << ", at pixel "
                                           << worst.x << "," << worst.y << " over rgb(" << int(behind[0]) << ","
                                           << int(behind[1]) << "," << int(behind[2]) << ")";
        }
        EXPECT_GT(measured, 0) << where;
    }

    void OpenAndCheck(const char* popup) {
        SCOPED_TRACE(popup);
        UIPopups popups(scene());
        popups.Open(popup);
        RunFor(0.6);  // grown in
        CheckLabels(popup);
        popups.Close(std::string(popup) + "(Clone)");
        RunFor(0.6);
    }

    std::unique_ptr<SdlBackend> backend;
    std::unique_ptr<GameRun> run;
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(LabelContrastTest, TheLevelScreenItsTutorialAndItsPopups) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil([&] { return scene().Find("TargetPopup(Clone)") != nullptr; }));
    RunFor(0.5);
    CheckLabels("the goal at the start");
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    RunFor(0.5);
    CheckLabels("the tutorial's first page");
    scene().Find("Canvas/Help/Level 1 Step 1/Panel/NextButton")->GetComponent<AnimatedButton>()->Press();
    RunFor(0.5);
    CheckLabels("the tutorial's taught swap");

    scene().Find("Canvas/UITop/PauseButton")->GetComponent<AnimatedButton>()->Press();
    RunFor(0.8);
    CheckLabels("the pause popup");
    scene().Find("Canvas/SettingPopup(Clone)/CloseButton")->GetComponent<AnimatedButton>()->Press();
    RunFor(0.8);

    for (const char* popup : {"AmazingPopup", "ExcellentPopup", "GreatPopup", "Plus5MovesPopup", "NoMatchesdPopup",
                              "CompletedPopup", "EndGameBearPopup", "WinPopup", "LosePopup"})
        OpenAndCheck(popup);
}

TEST_F(LabelContrastTest, TheFirstScreen) {
    StartScene(kSplashScene);
    ASSERT_TRUE(RunUntil([&] { return scene().Find(SplashScene::kObjectName) != nullptr; }));
    RunFor(0.5);
    CheckLabels("the first screen");
}

// The map, and every popup it opens: the level's start, the shop, lives,
// settings and the daily features.
TEST_F(LabelContrastTest, TheMapAndItsPopups) {
    StartScene(kMapScene);
    ASSERT_TRUE(RunUntil([&] { return MapScene::Find(scene()) != nullptr; }));
    RunFor(1.5);
    // Whatever greets a new player opens first.
    for (int greeting = 0; greeting < 4 && TopPopup(scene()); ++greeting) {
        CheckLabels("the map's greeting " + TopPopup(scene())->name());
        CloseTopPopup(scene());
        RunFor(0.8);
    }
    CheckLabels("the map");
    MapScene& map = *MapScene::Find(scene());
    const std::pair<const char*, std::function<void()>> popups[] = {
        {"the level popup", [&] { map.OpenLevel(1); }},
        {"the shop", [&] { map.CoinButtonClick(); }},
        {"the lives popup", [&] { map.LifeButtonClick(); }},
        {"the settings popup", [&] { map.SettingsButtonClick(); }},
        {"the daily missions", [&] { map.OpenDailyMissionPopup(); }},
        {"the daily reward", [&] { map.OpenDailyRewardPopup(); }},
        {"the daily gift", [&] { map.OpenDailyGiftPopup(); }},
        {"the lucky wheel", [&] { map.OpenDailyWheelPopup(); }},
    };
    for (const auto& [where, open] : popups) {
        SCOPED_TRACE(where);
        open();
        RunFor(0.8);
        ASSERT_NE(TopPopup(scene()), nullptr) << where << " did not open";
        CheckLabels(where);
        while (TopPopup(scene()) && CloseTopPopup(scene())) RunFor(0.8);
    }
}

// A level with the booster bar and a booster lesson over it.
TEST_F(LabelContrastTest, TheBoosterBarAndItsLesson) {
    StartLevel(7);
    ASSERT_TRUE(RunUntil([&] { return Idle(); }));
    RunFor(0.5);
    CheckLabels("level 7's booster lesson");
}

}  // namespace
}  // namespace crumb
