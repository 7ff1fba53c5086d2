#pragma once

#include "engine/FrameSystem.h"
#include "engine/GameTime.h"
#include "engine/Vec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace crumb {

enum class TouchKind : std::uint8_t { Down, Move, Up };

// A touch on the board in world units (the level screen converts from the
// screen through its camera).
struct BoardTouch {
    Tick tick = 0;
    TouchKind kind = TouchKind::Down;
    Vec3 world{};
};

// The touches queued for the board, in tick order, and what the frame that
// takes them sees: a touch stamped `tick` is taken by the first frame after
// that tick. It is the board's frame system of the input phase: only a frame
// that takes a touch does anything, and as it keeps its next due tick where
// the game reads it, the game passes over the others.
class TouchQueue final : public FrameSystem {
public:
    // Takes the touches of a frame that has some (the board).
    class Listener {
    public:
        virtual void OnTouchFrame(Tick tick) = 0;

    protected:
        ~Listener() = default;
    };
    explicit TouchQueue(Listener& listener) : listener_(listener) { KeepDueTickAt(due_); }
    void OnFrame(Tick tick) override {
        if (due_ <= tick) listener_.OnTouchFrame(tick);
    }
    Tick NextDueTick() override { return due_; }

    void Queue(BoardTouch event);
    // Takes the touches stamped before `frame`.
    void Take(Tick frame);
    // The frame that takes the next touch (kNeverTick when none waits): the
    // touch system's next due tick, kept where the game can read it.
    const Tick& Due() const { return due_; }
    bool Pending() const { return next_ < queued_.size(); }

    // What the last frame took: where the finger was last, whether it went
    // down, came up or moved then, and whether it is on the board now.
    Vec3 Position() const { return position_; }
    bool Down() const { return down_; }
    bool Up() const { return up_; }
    bool Moved() const { return moved_; }
    bool Held() const { return held_; }

private:
    // The frame that takes a touch queued for `tick` is the next one.
    static Tick FrameTaking(Tick tick) { return tick == kNeverTick ? kNeverTick : tick + 1; }
    Listener& listener_;
    std::vector<BoardTouch> queued_;  // ordered by tick
    std::size_t next_ = 0;
    Tick due_ = kNeverTick;
    Vec3 position_{};
    bool down_ = false, up_ = false, moved_ = false, held_ = false;
};

}  // namespace crumb
