/*
 * Turns a live session into a recording that a replay can follow. The header is made before the
 * run starts, while the files still hold their starting contents; the recorder then listens to the
 * input and the frames, and writes an event only when something happens or changes. Finish must be
 * called while the game is alive, since it reads the final state from it.
 */
#include "app/SessionRecorder.h"

#include "app/Automation.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/TickWallClock.h"

#include <chrono>
#include <sstream>

namespace crumb {

SessionRecorder::SessionRecorder(Game& game, const std::filesystem::path& path, const RecordingHeader& header)
    : game_(game), writer_(path, header), screen_(header.screen) {
    // Without a writable file the recorder never hooks itself into the game; the caller learns
    // this from ok().
    if (!writer_.ok()) {
        Log().error("Cannot write the recording {}", path.string());
        return;
    }
    game_.input().SetListener(this);
    game_.AddSystem(*this, FramePhase::Late);
    Log().info("Recording the session to {}", path.string());
}

// The game holds pointers to this object, so the recorder must go before the game does.
SessionRecorder::~SessionRecorder() {
    game_.RemoveSystem(*this);
    game_.input().SetListener(nullptr);
}

void SessionRecorder::Queued(const TouchEvent& event) {
    RecordedEvent touch;
    touch.tick = event.tick;
    touch.phase = event.phase;
    touch.position = event.position;
    writer_.Write(touch);
}

// The back key is kept on the tick of the frame that showed it rather than
// the tick it came in on: the input shows one press a frame, so a replay that
// queues each on its own tick shows it on that very frame.
void SessionRecorder::OnFrame(Tick tick) {
    if (!game_.input().BackPressed()) return;
    RecordedEvent back;
    back.tick = tick;
    back.kind = RecordedEvent::Kind::Back;
    writer_.Write(back);
}

void SessionRecorder::AfterFrame(bool inBackground) {
    const Tick tick = game_.time().tick();
    // The size is compared with the last one written, at first the header's. It is written ahead
    // of a background move on the same tick, because the replay stops one tick short for a size
    // and runs the whole tick for a move; the other order would ask it to step back.
    if (const ScreenSize screen = game_.backend().Screen(); screen != screen_) {
        screen_ = screen;
        RecordedEvent change;
        change.tick = tick;
        change.kind = RecordedEvent::Kind::Screen;
        change.screen = screen;
        writer_.Write(change);
    }
    if (inBackground != background_) {
        background_ = inBackground;
        RecordedEvent change;
        change.tick = tick;
        change.kind = RecordedEvent::Kind::Background;
        change.background = inBackground;
        writer_.Write(change);
    }
}

// A second call writes nothing. The destructor does not call this, so a session dropped early
// leaves a recording without an end.
void SessionRecorder::Finish() {
    if (finished_) return;
    finished_ = true;
    writer_.WriteEnd(game_.time().tick(), Automation::FinalState(game_));
}

RecordingHeader NewRecordingHeader(std::uint64_t seed, const RecordingStart& start, ScreenSize screen) {
    RecordingHeader header;
    header.version = CRUMB_VERSION;
    header.seed = seed;
    header.start = start;
    header.screen = screen;
    for (const std::string& name : RecordedFileNames()) {
        const std::optional<std::filesystem::path> file = DataDirectory::File(name);
        // A missing file gets no entry, so the replay starts without it too; an empty one is kept
        // as an entry with no bytes.
        if (!file || !std::filesystem::is_regular_file(*file)) continue;
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (in.bad()) {
            Log().warn("Recording: cannot read {}; the replay starts without it", file->string());
            continue;
        }
        header.files[name] = bytes.str();
    }
    const RealWallClock real;
    // Rounded down to what the header can hold: 12.3456 seconds becomes 12345 ms. The offset below
    // is taken for this same moment.
    const WallClock::TimePoint now = std::chrono::floor<std::chrono::milliseconds>(real.Now());
    header.wallClockStartMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    header.utcOffsetSeconds = TickWallClock::UtcOffset(real, now).count();
    return header;
}

}  // namespace crumb
