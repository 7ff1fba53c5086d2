#include "app/Automation.h"
#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/LogFile.h"
#include "app/PlaceholderScene.h"
#include "app/PlayScene.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/TextAssets.h"
#include "engine/sdl/SdlBackend.h"
#include "level/LevelLoader.h"
#include "map/MapPopups.h"
#include "map/MapScene.h"
#include "map/SplashScene.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "screen/BoardCatalogue.h"
#include "ui/CameraSize.h"
#include "screen/UILayouts.h"
#include "model/UIServices.h"
#include "model/UISocial.h"
#include "progress/DateTimeText.h"
#include "progress/Life.h"
#include "progress/Lives.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "screen/UIStandInAds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace crumb {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void SetUpLog(const CommandLine& options) {
    LogSetup setup;
    setup.level = spdlog::level::from_str(options.logLevel);
    if (const auto file = PrepareLogFile()) setup.filePath = file->string();
    ConfigureLog(setup);
    if (setup.filePath.empty()) Log().warn("No folder for the log file; logging to the terminal only");
}

// The player's files: the folder given, or the platform's per-user one.
bool SetUpDataDirectory(const CommandLine& options) {
    const std::string directory = options.dataDir ? *options.dataDir : SdlBackend::DefaultPrefPath();
    if (directory.empty()) {
        Log().error("No data directory: pass one with --data-dir");
        return false;
    }
    return DataDirectory::Set(directory);
}

// The levels the map offers: those shipped, one file each, numbered from 1.
int ShippedLevels() {
    int count = 0;
    while (std::filesystem::exists(AssetRoot() / "Levels" / (std::to_string(count + 1) + ".json"))) ++count;
    return count;
}

// A level asked for on the command line must exist and load: a wrong number
// or a broken file is said plainly, instead of quietly showing the map.
std::optional<std::string> CheckLevelOptions(const CommandLine& options, const PlaySource& source) {
    const int shipped = ShippedLevels();
    if (options.level && !options.levelFile && (*options.level < 1 || *options.level > shipped))
        return "there is no level " + std::to_string(*options.level) + "; the levels are 1 to " + std::to_string(shipped);
    if (options.level && options.levelFile && *options.level < 1)
        return "--level must be 1 or more, not " + std::to_string(*options.level);
    LevelLoader check;
    check.level = options.level.value_or(1);
    const bool loads = source.levelText ? check.LoadLevelText(source.levelName, *source.levelText) : !options.level || check.LoadLevel(false);
    if (!loads) {
        const std::string what = source.levelText ? "the level file " + source.levelName : "level " + std::to_string(check.level);
        return what + " does not load: " + check.LastError();
    }
    return std::nullopt;
}

// The lives as the map's bar would count them now, the time away credited;
// from here the countdown stands at this moment, as when the bar goes.
void CreditLives(Configure& configure) {
    if (configure.life >= configure.maxLife) return;
    Life bar(&configure, &GamePreferences());
    bar.oneLifeRecoveryTime = static_cast<float>(configure.lifeRecoveryHour * 3600 + configure.lifeRecoveryMinute * 60 +
                                                 configure.lifeRecoverySecond);
    bar.CheckRecoveryTime();
    configure.exitDateTime = NowText(CurrentWallClock());
    SaveLifeInfo(configure, GamePreferences(), CurrentWallClock(), false);
}

std::optional<PlaySource> ReadPlaySource(const CommandLine& options) {
    PlaySource source;
    if (!options.levelFile) return source;
    std::ifstream in(*options.levelFile, std::ios::binary);
    if (!in) {
        Log().error("Cannot read the level file {}", *options.levelFile);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    source.levelText = text.str();
    source.levelName = *options.levelFile;
    return source;
}

void RegisterScenes(Game& game, GameSession& session, LevelLoader& loader, const PlaySource& source,
                    std::function<void()> quit) {
    game.scenes().Register(kPlaceholderScene, [&session](Scene& scene) {
        BuildPlaceholderScene(scene);
        session.OnSceneBuilt(scene);
    });
    game.scenes().Register(kPlaySceneName, [&session, &loader, source](Scene& scene) {
        BuildPlayScene(scene, loader, source, &session.boardAudio());
        session.OnSceneBuilt(scene);
    });
    game.scenes().Register(kSplashScene, [&session, quit](Scene& scene) {
        BuildSplashScene(scene, quit);
        session.OnSceneBuilt(scene);
    });
    // Leaving a level comes back here; a level from the map is a shipped one.
    game.scenes().Register(kMapSceneName, [&session, &loader, quit](Scene& scene) {
        BuildMapScene(scene, MapSetup{&loader, ShippedLevels(), quit});
        session.OnSceneBuilt(scene);
    });
}

// Frames until the count is reached (0: no count) or the player quits.
void RunFrames(Game& game, GameSession& session, Backend& backend, SdlBackend* window, int frames,
               const bool& quitAsked) {
    bool inBackground = false;
    for (int frame = 0; (frames == 0 || frame < frames) && !backend.QuitRequested() && !quitAsked; ++frame) {
        backend.WaitForNextTick();
        game.Frame();
        if (backend.InBackground() != inBackground) {
            inBackground = backend.InBackground();
            inBackground ? session.Pause() : session.Resume();
        }
        // The canvas follows the scene's own fitting (squat screens fit the height).
        if (!window) continue;
        if (const UICanvasScaler* scaler = game.scene().FindObjectOfType<UICanvasScaler>())
            window->canvas().matchWidthOrHeight = scaler->matchWidthOrHeight;
    }
}

int Play(const CommandLine& options, Backend& backend, SdlBackend* window) {
    const std::optional<PlaySource> source = ReadPlaySource(options);
    if (!source) return kExitFailure;
    if (const auto problem = CheckLevelOptions(options, *source)) {
        Log().error("Cannot start: {}", *problem);
        std::fprintf(stderr, "crumbellia: %s\n", problem->c_str());
        return options.levelFile ? kExitFailure : kExitUsage;
    }
    Game game(backend);
    if (window) {
        window->Attach(game);
        window->SetSortingLayers(PlaySortingLayers());
    }
    LevelLoader loader;
    RegisterBoardCatalogue(game.resources(), game.effects());
    RegisterLevelPopups(game.resources());
    RegisterMapPopups(game.resources());
    UILoggingShare share;
    UIStandInAds ads(game.scene());
    UILocalSocial social;
    SetUIShare(&share);
    SetUIAdNetwork(&ads);
    SetUISocialNetwork(&social);
    GameSession session(game, GameSettings(), DataDirectory::Path());
    bool quitAsked = false;
    RegisterScenes(game, session, loader, *source, [&quitAsked] { quitAsked = true; });
    std::unique_ptr<Automation> automation;
    if (options.automation) automation = std::make_unique<Automation>(game, *options.automation);

    // A shipped level needs a life, as from the map; a designer's file does not.
    if (Configure* configure = Configure::instance; configure && options.level && !options.levelFile) {
        CreditLives(*configure);
        if (!CanStartLevel(*configure)) {
            const float one = static_cast<float>(configure->lifeRecoveryHour * 3600 + configure->lifeRecoveryMinute * 60 +
                                                 configure->lifeRecoverySecond);
            const std::string text = "no lives left: the next life comes in " + Life::CountdownText(configure->timer, one);
            Log().error("Level {} not started: {}", *options.level, text);
            std::fprintf(stderr, "crumbellia: level %d not started: %s\n", *options.level, text.c_str());
            session.Quit();
            return kExitFailure;
        }
    }
    if (options.level || options.levelFile) {
        loader.level = options.level.value_or(1);
        game.scenes().LoadScene(kPlaySceneName);
    } else {
        game.scenes().LoadScene(kSplashScene);
    }
    RunFrames(game, session, backend, window, options.frames, quitAsked);
    int result = kExitOk;
    if (window && options.screenshot && !window->SaveScreenshot(game.scene(), *options.screenshot))
        result = kExitFailure;
    Log().info("Crumbellia stopped after {} frames", game.time().tick());
    // The lives are saved while the scene still holds the life bar.
    session.Quit();
    // The scene goes before the services its objects call.
    game.scene().DestroyAllExceptPersistent();
    SetUIShare(nullptr);
    SetUIAdNetwork(nullptr);
    SetUISocialNetwork(nullptr);
    return result;
}

int Run(const CommandLine& options) {
    SetUpLog(options);
    if (!SetUpDataDirectory(options)) return kExitFailure;
    if (options.seed) GameRandom().Seed(*options.seed);
    if (options.settings) {
        std::ifstream in(*options.settings, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "crumbellia: cannot read the settings file %s\n", options.settings->c_str());
            return kExitFailure;
        }
        std::ostringstream text;
        text << in.rdbuf();
        SetGameSettings(Settings::FromText(text.str(), *options.settings));
        Log().info("Settings read from {}", *options.settings);
    }
    Log().info("Crumbellia {} started, data in {}", CRUMB_VERSION, DataDirectory::Path().string());
    Configure::Create(GameSettings());

    int result = kExitFailure;
    if (options.headless) {
        HeadlessBackend backend(DataDirectory::Path().string());
        result = Play(options, backend, nullptr);
    } else if (auto window = SdlBackend::Create({.prefPath = DataDirectory::Path().string()})) {
        result = Play(options, *window, window.get());
    }
    Configure::Destroy();
    return result;
}

}  // namespace
}  // namespace crumb

int main(int argc, char** argv) {
    using namespace crumb;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "crumbellia";
    const CommandLine options = ParseCommandLine(args);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s\nTry '%s --help'.\n", program.c_str(), options.error.c_str(), program.c_str());
        return kExitUsage;
    }
    if (options.help) {
        std::fputs(UsageText(program).c_str(), stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("crumbellia %s\n", CRUMB_VERSION);
        return kExitOk;
    }
    if (options.headless && options.screenshot) {
        std::fprintf(stderr, "%s: --screenshot needs a window; leave out --headless\n", program.c_str());
        return kExitUsage;
    }
    return Run(options);
}
