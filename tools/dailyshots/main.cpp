// crumb_daily_screenshots OUT_DIR: draws the daily popups in an offscreen
// window and writes daily-missions.png, daily-reward.png, daily-gift.png and
// daily-wheel.png to OUT_DIR, for the README. Run with
// SDL_VIDEODRIVER=offscreen to need no display.
#include "daily/DailyMission.h"
#include "daily/DailyPopups.h"
#include "daily/DailyServices.h"
#include "daily/DailySettings.h"
#include "daily/PopupDailyMissionComplete.h"
#include "daily/UIDailyGiftPopup.h"
#include "daily/UIDailyRewardPopup.h"
#include "daily/UIDailyWheelPopup.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/sdl/SdlBackend.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "ui/AnimatedButton.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace crumb;

// The path is taken from below the canvas. If no such object exists, or it has no AnimatedButton,
// nothing is pressed, but the 0.2 seconds still run.
void Press(Scene& scene, const std::string& path, HeadlessRunner& runner) {
    if (GameObject* button = scene.Find("Canvas/" + path))
        if (auto* press = button->GetComponent<AnimatedButton>()) press->Press();
    runner.RunFor(0.2);
}

}  // namespace

// Returns 2 for wrong arguments, 1 when the backend cannot be created or a picture was not
// written, and 0 when all five were.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/crumb-dailyshots-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);

    auto backend = SdlBackend::Create({.prefPath = dir.string(), .vsync = false, .renderer = "software"});
    if (!backend) return 1;
    Game game(*backend);
    // The game is built on the backend and the backend is then given the game, so neither step can
    // come earlier.
    backend->Attach(game);
    HeadlessRunner runner(game);
    Scene& scene = game.scene();
    GameObject& canvas = FindOrCreateCanvas(scene);
    AddImage(scene, canvas, "Background", "UI/Backgrounds/map", kCanvasReference, {0, 0});

    // A player on day three: a clock, preferences and progress of their own.
    FakeWallClock clock(FakeWallClock::FromUtc(2026, 3, 10, 9, 30));
    Preferences store(dir / "prefs.json");
    GameData data(dir, GameSettings());
    Random random(42);
    // Holds pointers to the four objects above, which must outlive everything that uses the
    // services.
    const DailyServices services{&store, &clock, &random, &data};
    const DailySettings settings = DailySettings::From(GameSettings());
    int wrote = 0;
    // A second of scene time runs before each picture, and only a picture that was saved is
    // counted.
    const auto shot = [&](const char* name) {
        runner.RunFor(1.0);
        if (backend->SaveScreenshot(scene, out / name)) ++wrote;
    };
    const auto close = [&](const char* cloneName) {
        ClosePopup(scene, cloneName);
        runner.RunFor(0.7);
    };

    DailyMission missions(MissionTable::Load(), services);
    missions.CheckRefresh();
    // Sets up a mix of states for the picture: missions 0 to 2 complete, mission 1 of these
    // claimed, and mission 3 only started.
    for (int idx = 0; idx < 3; ++idx) missions.SetComplete(idx, true);
    missions.AddProgress(missions.GetMissionType(3), 1);
    missions.Claim(1);
    OpenDailyMissionPopup(scene, missions);
    shot("daily-missions.png");
    close("PopupDailyMission(Clone)");

    missions.SetComplete(3, false);
    // Adds the mission's full required amount before the toast check, so mission 3 is finished by
    // then.
    missions.AddProgress(missions.GetMissionType(3), missions.GetMissionNum(3));
    missions.Toasts().CheckShow(3);
    ShowMissionToast(scene, missions);
    shot("daily-toast.png");
    // The toast is not closed by name as the popups are; scene time runs on instead before the
    // next popup opens.
    runner.RunFor(9.0);

    OpenDailyRewardPopup(scene, settings, services);
    runner.RunFor(0.5);
    Press(scene, "DailyRewardPopup(Clone)/ClaimButton", runner);
    // Moves the clock from 9:30 to 14:47:42 on the same day, after the claim and before the
    // picture.
    clock.AdvanceSeconds(5 * 3600 + 17 * 60 + 42);
    shot("daily-reward.png");
    close(UIDailyRewardPopup::kCloneName);

    // Opens and closes the gift on two days in a row, moving the clock on a day each time, so the
    // opening that is photographed falls on the third day.
    for (int day = 0; day < 2; ++day) {
        OpenDailyGiftPopup(scene, services);
        runner.RunFor(0.2);
        close(UIDailyGiftPopup::kCloneName);
        clock.AdvanceDays(1);
    }
    OpenDailyGiftPopup(scene, services);
    shot("daily-gift.png");
    close(UIDailyGiftPopup::kCloneName);

    OpenDailyWheelPopup(scene, settings, services);
    runner.RunFor(0.5);
    Press(scene, "DailyWheelPopup(Clone)/SpinButton", runner);
    // With the 0.2 seconds in Press and the second in shot, the picture is taken 5.7 seconds after
    // the spin is pressed.
    runner.RunFor(4.5);
    shot("daily-wheel.png");

    // The scene is emptied while missions, settings and services still exist; as locals declared
    // after the game, they are destroyed before it.
    scene.DestroyAllExceptPersistent();
    scene.FlushDestroyed();
    std::filesystem::remove_all(dir);
    std::printf("%d screenshots in %s\n", wrote, out.c_str());
    // Five counts the toast as well as the four popups.
    return wrote == 5 ? 0 : 1;
}
