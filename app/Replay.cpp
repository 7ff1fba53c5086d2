/*
 * Plays a recorded session again without a window and tells whether it ends as it did before. The
 * caller restores the recorded files first; PlayRecording then seeds the generators, builds a run
 * on the recorded clock, queues the input ahead and steps the ticks between the recorded changes.
 * The seeding and clock functions also serve a live recording, so both kinds of run begin alike.
 */
#include "app/Replay.h"

#include "app/Automation.h"
#include "app/GameRun.h"
#include "daily/DailyServices.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"

#include <fstream>

namespace crumb {
namespace {

// The level's text comes out of the recording, so the file it was first read from is not needed.
PlaySource SourceOf(const RecordingStart& start) {
    PlaySource source;
    source.levelText = start.levelText;
    source.levelName = start.levelName;
    return source;
}

void SetScreen(HeadlessBackend& backend, Game& game, ScreenSize screen) {
    backend.SetScreen(screen);
    game.camera().SetScreenSize(screen.width, screen.height);
}

}  // namespace

// A live recording runs on this clock too: NewRecordingHeader rounds down to whole milliseconds,
// and both runs then start from the rounded value.
RunClock RecordedClock(const RecordingHeader& header) {
    return {WallClock::TimePoint{std::chrono::milliseconds(header.wallClockStartMs)},
            std::chrono::seconds(header.utcOffsetSeconds)};
}

void RestoreRecordedFiles(const RecordingHeader& header) {
    for (const auto& [name, bytes] : header.files) {
        const std::optional<std::filesystem::path> file = DataDirectory::File(name);
        if (!file) continue;
        std::ofstream out(*file, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) Log().error("Replay: cannot write {}", file->string());
    }
}

void SeedGame(std::uint64_t seed) {
    GameRandom().Seed(seed);
    // The two constants differ and neither is zero, so the three generators get three different
    // seeds whatever number comes in; seed 0 gives them 0 and the two constants.
    CosmeticRandom().Seed(seed ^ 0x9e3779b97f4a7c15u);
    DailyRandom().Seed(seed ^ 0xd1b54a32d192ed03u);
}

ReplayResult PlayRecording(const Recording& recording, const std::optional<std::string>& automationPath) {
    const RecordingHeader& header = recording.header;
    if (header.version != CRUMB_VERSION)
        Log().warn("Replay: recorded by version {}, played by {}", header.version, CRUMB_VERSION);
    SeedGame(header.seed);
    HeadlessBackend backend(DataDirectory::Path().string());
    backend.SetScreen(header.screen);
    const RunClock clock = RecordedClock(header);
    ReplayResult result;
    {
        GameRun run(backend, SourceOf(header.start), clock, automationPath, /*online=*/false);
        Game& game = run.game();
        // Touches and back presses wait in the input queue for their ticks,
        // as the window's would have waited for their frames.
        for (const RecordedEvent& event : recording.events) {
            if (event.kind == RecordedEvent::Kind::Touch) game.input().Queue(event.tick, event.phase, event.position);
            if (event.kind == RecordedEvent::Kind::Back) game.input().QueueBack(event.tick);
        }
        run.Start(header.start);
        HeadlessRunner runner(game, true);
        for (const RecordedEvent& event : recording.events) {
            switch (event.kind) {
                case RecordedEvent::Kind::Touch:
                case RecordedEvent::Kind::Back:
                    break;
                // A change at tick 100 runs the game up to 99, so 100 is the first tick at the new
                // size; a background move at 100 lets that tick run first.
                case RecordedEvent::Kind::Screen:
                    // The window took its new size as its frame began.
                    runner.RunTicks(event.tick - 1 - runner.tick());
                    SetScreen(backend, game, event.screen);
                    break;
                case RecordedEvent::Kind::Background:
                    runner.RunTicks(event.tick - runner.tick());
                    run.SetBackground(event.background);
                    break;
            }
        }
        const Tick end = recording.endTick ? *recording.endTick
                                           : recording.events.empty() ? 0 : recording.events.back().tick;
        runner.RunTicks(end - runner.tick());
        result.finalState = Automation::FinalState(game);
        result.finalState["tick"] = runner.tick();
    }
    if (recording.endState) {
        nlohmann::json recorded = *recording.endState;
        // The recording keeps its tick beside the state, so it is put in here: the same state
        // reached on another tick does not match.
        recorded["tick"] = *recording.endTick;
        result.matches = recorded == result.finalState;
    }
    return result;
}

}  // namespace crumb
