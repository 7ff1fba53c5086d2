/*
 * Starts the program from its command line and turns the outcome into an exit code. After the
 * options are checked, Run either replays a recording in a temporary data directory or claims the
 * player's directory, loads the settings and hands Play a headless or a window backend. Play
 * checks the level, builds the run, steps its frames and closes the recording if one was asked
 * for. The order matters throughout: the log, the data directory, the settings and Configure are
 * each set up before the code that relies on them.
 */
#include "app/CommandLine.h"
#include "app/GameRun.h"
#include "app/GameSession.h"
#include "app/LogFile.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/SceneRegistration.h"
#include "app/SessionRecorder.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/sdl/SdlBackend.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "level/LevelLoader.h"
#include "progress/DateTimeText.h"
#include "progress/Life.h"
#include "progress/Lives.h"
#include "screen/BoardCatalogue.h"
#include "ui/CameraSize.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace crumb {
namespace {

constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
// For mistakes in the options themselves; trouble met while carrying them out gives kExitFailure.
constexpr int kExitUsage = 2;

void SetUpLog(const CommandLine& options) {
    LogSetup setup;
    setup.level = spdlog::level::from_str(options.logLevel);
    if (const auto file = PrepareLogFile()) setup.filePath = file->string();
    ConfigureLog(setup);
    // Said only after ConfigureLog, so that the warning goes through the log as the options set it
    // up.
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

// A level asked for on the command line must exist and load: a wrong number
// or a broken file is said plainly, instead of quietly showing the map.
std::optional<std::string> CheckLevelOptions(const CommandLine& options, const PlaySource& source) {
    const int shipped = ShippedLevels();
    // The upper limit holds for shipped levels only. With a level file the number is just the one
    // the file is played under, so if 50 levels ship, --level 60 is refused alone but accepted
    // beside --level-file.
    if (options.level && !options.levelFile && (*options.level < 1 || *options.level > shipped))
        return "there is no level " + std::to_string(*options.level) + "; the levels are 1 to " + std::to_string(shipped);
    if (options.level && options.levelFile && *options.level < 1)
        return "--level must be 1 or more, not " + std::to_string(*options.level);
    // A loader used for this check and then dropped. With neither a level nor a file asked for,
    // nothing is loaded and the check passes.
    LevelLoader check;
    check.level = options.level.value_or(1);
    const bool loads =
        source.levelText ? check.LoadLevelText(source.levelName, *source.levelText) : !options.level || check.LoadLevel(false);
    if (!loads) {
        const std::string what =
            source.levelText ? "the level file " + source.levelName : "level " + std::to_string(check.level);
        return what + " does not load: " + check.LastError();
    }
    return std::nullopt;
}

// A shipped level needs a life, as from the map: the time away is credited
// as the map's life bar would, and from then the countdown stands at this
// moment, as when the bar goes. Empty when a life is left.
std::optional<std::string> NoLifeForLevel(Configure& configure) {
    // The time one life takes, in seconds: 0 hours, 30 minutes and 0 seconds give 1800.
    const float one = static_cast<float>(configure.lifeRecoveryHour * 3600 + configure.lifeRecoveryMinute * 60 +
                                         configure.lifeRecoverySecond);
    // With full lives there is no recovery to credit. Otherwise the credit comes first and the new
    // exit time after it, so the stretch just credited is not counted again from the old time.
    if (configure.life < configure.maxLife) {
        Life bar(&configure, &GamePreferences());
        bar.oneLifeRecoveryTime = one;
        bar.CheckRecoveryTime();
        configure.exitDateTime = NowText(CurrentWallClock());
        SaveLifeInfo(configure, GamePreferences(), CurrentWallClock(), false);
    }
    if (CanStartLevel(configure)) return std::nullopt;
    return "no lives left: the next life comes in " + Life::CountdownText(configure.timer, one);
}

// Empty means the file could not be read; a source without level text means no file was asked for.
// Play stops only on the first.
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

RecordingStart StartOf(const CommandLine& options, const PlaySource& source) {
    RecordingStart start;
    if (!options.level && !options.levelFile) {
        // ConflictOf has already refused --scene together with a level, so the scene option cannot
        // be lost further down.
        start.scene = options.scene.value_or(FirstSceneName());
        return start;
    }
    start.scene = kPlaySceneName;
    // A level file given without a number is played as level 1, the same number CheckLevelOptions
    // tried it under.
    start.level = options.level.value_or(1);
    start.levelText = source.levelText;
    start.levelName = source.levelName;
    return start;
}

// Ticks until the count is reached (0: no count) or the player quits. A
// window at rest sleeps through idle ticks, which count as frames here.
void RunFrames(GameRun& run, Backend& backend, SdlBackend* window, SessionRecorder* recorder, int frames) {
    Game& game = run.game();
    // The limit is a tick and not a number of loop turns, because one turn may pass several idle
    // ticks: 600 frames from tick 0 end at tick 600. It is also handed to PacedFrame, which has to
    // know where to stop.
    const Tick last = frames == 0 ? kNeverTick : game.time().tick() + frames;
    while (game.time().tick() < last && !backend.QuitRequested() && !run.QuitAsked()) {
        game.PacedFrame(last);
        // The move is told to the run after its frame, and the recorder notes it on that tick;
        // PlayRecording keeps the same order.
        run.SetBackground(backend.InBackground());
        if (recorder) recorder->AfterFrame(backend.InBackground());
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
        // A bad level number is a mistake on the command line, while trouble with a level file
        // counts as a failure.
        return options.levelFile ? kExitFailure : kExitUsage;
    }
    const RecordingStart start = StartOf(options, *source);
    std::optional<RecordingHeader> header;
    std::optional<RunClock> clock;
    if (options.record) {
        // A recording always knows its seed, given or drawn now.
        const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
        // The seeding and the header come before the run is built, so the header holds the files
        // as they were before this session could change them.
        SeedGame(seed);
        header = NewRecordingHeader(seed, start, backend.Screen());
        // Taken from the header and not read anew, so the live run and its replay start at the
        // same millisecond. Without a recording the clock stays empty.
        clock = RecordedClock(*header);
    }
    GameRun run(backend, *source, clock, options.automation);
    if (window) {
        window->Attach(run.game());
        window->SetSortingLayers(PlaySortingLayers());
    }
    // Declared after the run, so it is destroyed first: its destructor still reaches into the
    // game.
    std::unique_ptr<SessionRecorder> recorder;
    if (header) {
        // Hooked in before the run starts, so nothing from the first frame on is missed.
        recorder = std::make_unique<SessionRecorder>(run.game(), *options.record, *header);
        if (!recorder->ok()) return kExitFailure;
    }
    // A designer's level file plays without a life; a shipped level does not.
    if (Configure* configure = Configure::instance; configure && options.level && !options.levelFile)
        if (const auto refused = NoLifeForLevel(*configure)) {
            Log().error("Level {} not started: {}", *options.level, *refused);
            std::fprintf(stderr, "crumbellia: level %d not started: %s\n", *options.level, refused->c_str());
            return kExitFailure;
        }
    run.Start(start);
    RunFrames(run, backend, window, recorder.get(), options.frames);
    if (recorder) recorder->Finish();
    int result = kExitOk;
    // Taken while the run and its last scene still stand. A screenshot that cannot be saved
    // changes the exit code, but the session has been played and its recording closed by then.
    if (window && options.screenshot && !window->SaveScreenshot(run.game().scene(), *options.screenshot))
        result = kExitFailure;
    Log().info("Crumbellia stopped after {} frames", run.game().time().tick());
    return result;
}

// The same header and events with the end the game reaches now: how a kept
// recording follows an intended change of the rules.
bool WriteAgain(const Recording& recording, const ReplayResult& result, const std::string& path) {
    RecordingHeader header = recording.header;
    header.version = CRUMB_VERSION;
    RecordingWriter writer(path, header);
    for (const RecordedEvent& event : recording.events) writer.Write(event);
    nlohmann::json end = result.finalState;
    // PlayRecording put the tick into the state for its comparison; here it is taken out again,
    // since WriteEnd stores it apart and the next replay will add it itself.
    const Tick tick = end["tick"].get<Tick>();
    end.erase("tick");
    writer.WriteEnd(tick, end);
    if (!writer.ok()) Log().error("Cannot write the recording {}", path);
    return writer.ok();
}

// A replay gets a data directory of its own, so it never touches the
// player's files, and leaves nothing behind.
int Replay(const CommandLine& options) {
    std::string error;
    const std::optional<Recording> recording = ReadRecording(*options.replay, error);
    if (!recording) {
        Log().error("Cannot replay {}: {}", *options.replay, error);
        return kExitFailure;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "crumbellia-replay-XXXXXX").string();
    // mkdtemp writes the directory's real name over the six X's, so from here on pattern is the
    // path that is used and later removed.
    if (!::mkdtemp(pattern.data()) || !DataDirectory::Set(pattern)) {
        Log().error("Replay: no data directory of its own");
        return kExitFailure;
    }
    // Files first, then Configure, then the run: the preference store reads its file once, so
    // files restored any later would go unnoticed.
    RestoreRecordedFiles(recording->header);
    Configure::Create(GameSettings());
    const ReplayResult result = PlayRecording(*recording, options.automation);
    Configure::Destroy();
    std::error_code ignored;
    // A directory that cannot be removed does not change the result, so the error is dropped.
    std::filesystem::remove_all(pattern, ignored);
    std::printf("%s\n", result.finalState.dump().c_str());
    // With --record a different end is no failure, as writing the new end down is the purpose; the
    // comparison below is then skipped.
    if (options.record) return WriteAgain(*recording, result, *options.record) ? kExitOk : kExitFailure;
    // True only when a comparison was made and failed. An empty value is not equal to false, so a
    // recording without an end passes on to the warning.
    if (result.matches == false) {
        Log().error("Replay of {} ended elsewhere than recorded: {}", *options.replay, recording->endState->dump());
        return kExitFailure;
    }
    if (!result.matches) Log().warn("Replay of {}: the recording has no end to compare with", *options.replay);
    return kExitOk;
}

int Run(const CommandLine& options) {
    SetUpLog(options);
    // Branches off before the player's directory is set or locked, so a replay can run beside an
    // open game.
    if (options.replay) return Replay(options);
    if (!SetUpDataDirectory(options)) return kExitFailure;
    // A second game on the same files would write over the first one's
    // progress. (Where locks cannot be taken at all, the game goes on.)
    if (DataDirectory::HoldForThisProcess() == DataDirectory::Hold::InUse) {
        std::fprintf(stderr, "crumbellia: another Crumbellia is already running on %s; close it first, or pass "
                             "another --data-dir\n", DataDirectory::Path().c_str());
        return kExitFailure;
    }
    // With --record Play seeds again from the same number, which simply starts the generators
    // over.
    if (options.seed) SeedGame(*options.seed);
    if (options.settings) {
        std::ifstream in(*options.settings, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "crumbellia: cannot read the settings file %s\n", options.settings->c_str());
            return kExitFailure;
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Must come before Configure::Create below, which is built from these settings.
        SetGameSettings(Settings::FromText(text.str(), *options.settings));
        Log().info("Settings read from {}", *options.settings);
    }
    Log().info("Crumbellia {} started, data in {}", CRUMB_VERSION, DataDirectory::Path().string());
    Configure::Create(GameSettings());

    // Stays a failure if no window can be made, since neither branch then sets it.
    int result = kExitFailure;
    if (options.headless) {
        HeadlessBackend backend(DataDirectory::Path().string());
        result = Play(options, backend, nullptr);
    } else if (auto window = SdlBackend::Create({.width = options.windowWidth, .height = options.windowHeight,
                                                       .prefPath = DataDirectory::Path().string()})) {
        result = Play(options, *window, window.get());
    }
    // Play has returned and its run is gone, so the services that were built on Configure no
    // longer use it.
    Configure::Destroy();
    return result;
}

// Options that cannot go together; empty when they can.
std::string ConflictOf(const CommandLine& options) {
    if (options.headless && options.screenshot) return "--screenshot needs a window; leave out --headless";
    if (options.scene && (options.level || options.levelFile)) return "--scene and --level open different scenes";
    if (!options.replay) return {};
    if (options.level || options.levelFile || options.scene || options.seed || options.dataDir || options.screenshot ||
        options.frames)
        return "--replay plays what the recording says; leave out --level, --level-file, --scene, --seed, "
               "--data-dir, --screenshot and --frames";
    return {};
}

}  // namespace
}  // namespace crumb

// Help and version are answered before conflicts are looked for, so they work beside options that
// clash, though not beside ones that fail to parse. Messages here go straight to stderr, because
// the log is not set up until Run.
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
    if (const std::string conflict = ConflictOf(options); !conflict.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), conflict.c_str());
        return kExitUsage;
    }
    return Run(options);
}
