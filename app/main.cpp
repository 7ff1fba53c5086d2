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
#include "map/LevelChooser.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "screen/BoardCatalogue.h"
#include "ui/CameraSize.h"
#include "screen/UILayouts.h"
#include "model/UIServices.h"
#include "screen/UIStandInAds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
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

void RegisterScenes(Game& game, GameSession& session, LevelLoader& loader, const PlaySource& source) {
    game.scenes().Register(kPlaceholderScene, [&session](Scene& scene) {
        BuildPlaceholderScene(scene);
        session.OnSceneBuilt(scene);
    });
    game.scenes().Register(kPlaySceneName, [&session, &loader, source](Scene& scene) {
        BuildPlayScene(scene, loader, source, &session.boardAudio());
        session.OnSceneBuilt(scene);
    });
    // Leaving a level comes back here; a level from the map is a shipped one.
    game.scenes().Register(kMapSceneName, [&game, &session, &loader](Scene& scene) {
        BuildLevelChooser(scene, ShippedLevels(), [&game, &loader](int level) {
            loader.level = level;
            game.scenes().LoadScene(kPlaySceneName);
        });
        session.OnSceneBuilt(scene);
    });
}

// Frames until the count is reached (0: no count) or the player quits.
void RunFrames(Game& game, GameSession& session, Backend& backend, SdlBackend* window, int frames) {
    bool inBackground = false;
    for (int frame = 0; (frames == 0 || frame < frames) && !backend.QuitRequested(); ++frame) {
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
    Game game(backend);
    if (window) {
        window->Attach(game);
        window->SetSortingLayers(PlaySortingLayers());
    }
    LevelLoader loader;
    RegisterBoardCatalogue(game.resources(), game.effects());
    RegisterLevelPopups(game.resources());
    UILoggingShare share;
    UIStandInAds ads(game.scene());
    SetUIShare(&share);
    SetUIAdNetwork(&ads);
    GameSession session(game, GameSettings(), DataDirectory::Path());
    RegisterScenes(game, session, loader, *source);
    std::unique_ptr<Automation> automation;
    if (options.automation) automation = std::make_unique<Automation>(game, *options.automation);

    if (options.level || options.levelFile) {
        loader.level = options.level.value_or(1);
        game.scenes().LoadScene(kPlaySceneName);
    } else {
        game.scenes().LoadScene(kMapSceneName);
    }
    RunFrames(game, session, backend, window, options.frames);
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
    return result;
}

int Run(const CommandLine& options) {
    SetUpLog(options);
    if (!SetUpDataDirectory(options)) return kExitFailure;
    if (options.seed) GameRandom().Seed(*options.seed);
    Log().info("Crumbellia {} started, data in {}", CRUMB_VERSION, DataDirectory::Path().string());
    Configure::Create(GameSettings());

    int result = kExitFailure;
    if (options.headless) {
        HeadlessBackend backend(DataDirectory::Path().string());
        result = Play(options, backend, nullptr);
    } else if (auto window = SdlBackend::Create({.width = options.windowWidth, .height = options.windowHeight,
                                                       .prefPath = DataDirectory::Path().string()})) {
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
