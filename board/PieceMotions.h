#pragma once

#include "board/Item.h"
#include "board/MotionQueue.h"
#include "engine/FrameSystem.h"
#include "engine/GameTime.h"
#include "engine/Vec.h"

#include <array>
#include <cstddef>
#include <span>

namespace crumb {

class Game;

// The pieces' movements: starting them along their paths, and the start and
// end moments that carry the rules' callbacks, queued by tick (MotionQueue).
// It is the board's frame system of the tweens phase and keeps its next due
// tick where the game reads it, so fast play jumps to the next moment.
class PieceMotions final : public FrameSystem {
public:
    // Hears each moment as it comes due (the board).
    class Listener {
    public:
        virtual void OnMotionMoment(const MotionEvent& moment) = 0;

    protected:
        ~Listener() = default;
    };
    // `input` is the frame system of the input phase: a movement started
    // between its turn in a frame and this one's begins in that frame.
    PieceMotions(Listener& listener, Game& game, const FrameSystem& input);

    void OnFrame(Tick tick) override {
        // Many frames have no moment due; they need not set up the callbacks' frame.
        if (queue_.HasDue(tick)) RunDue(tick);
    }
    Tick NextDueTick() override { return queue_.NextTick(); }
    bool Empty() const { return queue_.Empty(); }

    // Along `points`, from where the piece stands (but along a fall's own
    // path, which begins there); no points at all means staying put.
    void Start(Item& item, MotionTag tag, std::span<const Vec3> points, float seconds);
    void StartTo(Item& item, MotionTag tag, Vec3 to, float seconds);
    // A straight movement from `from`, where the piece stands now.
    void StartLine(Item& item, MotionTag tag, Vec3 from, Vec3 to, float seconds);
    // Runs the points just written into the piece's path, from the next tweens phase on.
    void Run(Item& item, MotionTag tag, float seconds);
    void StartScale(Item& item, MotionTag tag, float toScale, float seconds);
    // A fall straight down, beginning at `begin`: nearly every movement of a
    // game is one, and its end is its only moment.
    void StartFall(Item& item, Vec3 from, Vec3 to, Tick begin, float seconds);
    // The first tick whose tweens phase is still to come.
    Tick NextTick() const;

private:
    // The moments due by `tick`, at least one. Kept out of line: the many
    // frames with none due then skip the callbacks' large stack frame.
    [[gnu::noinline]] void RunDue(Tick tick);
    Tick Ticks(float seconds);  // TicksFor(seconds)
    void Schedule(Item& item, MotionTag tag, Tick begin, Tick end);

    Listener& listener_;
    Game& game_;
    const FrameSystem& input_;
    MotionQueue queue_;
    struct KnownLength {
        float seconds = 0.0f;
        Tick ticks = TicksFor(0.0);
    };
    static constexpr int kKnownLengthBits = 6;
    std::array<KnownLength, std::size_t{1} << kKnownLengthBits> knownLengths_{};  // by a hash of the seconds
};

}  // namespace crumb
