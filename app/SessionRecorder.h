#pragma once

#include "app/Recording.h"
#include "engine/FrameSystem.h"
#include "engine/Input.h"

#include <filesystem>
#include <optional>

namespace crumb {

class Game;

// Records a session as it is played: every touch as the backend queues it,
// stamped with its tick, every back-key press on the frame that shows it, and
// after each frame a new screen size or a move to or from the background;
// Finish writes the state the session ended in.
class SessionRecorder final : public InputListener, public FrameSystem {
public:
    SessionRecorder(Game& game, const std::filesystem::path& path, const RecordingHeader& header);
    ~SessionRecorder() override;
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    bool ok() const { return writer_.ok(); }

    void Queued(const TouchEvent& event) override;
    // A late-frame system: notes the back key on the frame that reads it.
    void OnFrame(Tick tick) override;
    Tick NextDueTick() override { return kNeverTick; }
    // After every frame, with whether the game is now in the background.
    void AfterFrame(bool inBackground);
    void Finish();

private:
    Game& game_;
    RecordingWriter writer_;
    ScreenSize screen_;
    bool background_ = false;
    bool finished_ = false;
};

// The header of a session about to start on `backend`: this game's version,
// the seed, where it starts, the data directory's recorded files as they are
// now, the real wall clock's reading and time zone.
RecordingHeader NewRecordingHeader(std::uint64_t seed, const RecordingStart& start, ScreenSize screen);

}  // namespace crumb
