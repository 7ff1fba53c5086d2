#pragma once

#include "engine/FrameSystem.h"
#include "engine/GameTime.h"
#include "engine/Vec.h"

#include <deque>
#include <vector>

namespace crumb {

enum class TouchPhase { Down, Move, Up };

// One finger event in screen pixels (from the top-left corner, y down),
// stamped with the tick it belongs to. The window backend stamps the tick an
// event arrives on; replays and tests stamp the ticks they recorded.
struct TouchEvent {
    Tick tick = 0;
    TouchPhase phase = TouchPhase::Down;
    Vec2 position{};
};

// The finger as the game reads it during one frame.
struct Touch {
    bool held = false;           // the finger is on the screen
    bool downThisFrame = false;  // it came down during this frame
    bool upThisFrame = false;    // it was lifted during this frame
    Vec2 position{};             // last known screen position
};

// Hears every event as it is queued, before the game sees it: what a
// recording of the session keeps.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void Queued(const TouchEvent& event) = 0;
};

// Hears the back key (a phone's back button, Escape on a desktop) in the
// input phase of the frame the press shows in, so a screen that only waits
// for it needs no per-frame Update and lets a still game sleep.
class BackListener {
public:
    virtual ~BackListener() = default;
    // True when the press was used up: listeners added before this one do
    // not hear it.
    virtual bool OnBack() = 0;
};

// The game's one touch. Events wait in a queue until the frame of their
// tick; each frame then folds its events into the touch state that the board
// and the buttons read. A press and a release never land in the same frame:
// a tap quicker than a frame shows as a press on one frame and a release on
// the next, so nobody reading once a frame misses either.
class Input : public FrameSystem {
public:
    void Queue(TouchEvent event);
    void Queue(Tick tick, TouchPhase phase, Vec2 position) { Queue(TouchEvent{tick, phase, position}); }

    // The input phase of a frame (register it with FramePhase::Input).
    void OnFrame(Tick tick) override;
    // The earliest tick at which a queued event is due; kNeverTick if none.
    Tick NextDueTick() override;

    // The back key (a phone's back button, Escape on a desktop), pressed at
    // `tick`; it shows for one frame as BackPressed.
    void QueueBack(Tick tick);
    bool BackPressed() const { return backThisFrame_; }
    // Listeners (not owned) hear each press, the latest added first; remove
    // one before it dies. One removed while a press is told is not told it.
    void AddBackListener(BackListener& listener);
    void RemoveBackListener(BackListener& listener);

    const Touch& GetTouch() const { return touch_; }
    bool TouchDown() const { return touch_.downThisFrame; }
    bool TouchUp() const { return touch_.upThisFrame; }
    bool TouchHeld() const { return touch_.held; }
    Vec2 TouchPosition() const { return touch_.position; }

    // Forgets queued events and lifts the finger, as after a scene change.
    void Reset();

    // One listener at most (not owned; null: none).
    void SetListener(InputListener* listener) { listener_ = listener; }

private:
    bool Apply(const TouchEvent& event);
    void TellBack();

    std::deque<TouchEvent> queue_;
    std::deque<Tick> backQueue_;
    std::vector<BackListener*> backListeners_;
    Touch touch_;
    bool backThisFrame_ = false;
    Tick lastFrame_ = -1;
    InputListener* listener_ = nullptr;
};

}  // namespace crumb
