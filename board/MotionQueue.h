#pragma once

#include "engine/GameTime.h"

#include <cstdint>
#include <vector>

// The start and end moments of the pieces' movements, earliest first.
//
// Pieces are not scene objects: a full board moves dozens of them at once and
// every movement's callbacks decide the rules (a swap's end checks the match,
// a fall's end lands the piece). A record per piece whose position is computed
// from the tick, plus this queue of the two moments that carry callbacks, costs
// one heap push per moment and lets the game jump straight to the next one;
// running each movement as an engine tween would add a scene object per piece
// and a per-tick walk the rules never need.
namespace crumb {

struct MotionEvent {
    Tick tick = 0;
    std::uint64_t seq = 0;       // keeps moments of one tick in the order they were planned
    bool start = true;           // the movement's start, else its end
    std::uint8_t tag = 0;        // which movement of the piece (MotionTag)
    std::uint32_t index = 0;     // the piece's pool slot
    std::uint32_t generation = 0;  // a moment of a piece that has gone is dropped
};

class MotionQueue {
public:
    void Schedule(MotionEvent event);
    bool HasDue(Tick tick) const { return !heap_.empty() && heap_.front().tick <= tick; }
    MotionEvent PopDue();
    Tick NextTick() const { return heap_.empty() ? kNeverTick : heap_.front().tick; }
    bool Empty() const { return heap_.empty(); }

private:
    static bool Later(const MotionEvent& a, const MotionEvent& b) {
        return a.tick != b.tick ? a.tick > b.tick : a.seq > b.seq;
    }
    std::uint64_t seq_ = 0;
    std::vector<MotionEvent> heap_;
};

}  // namespace crumb
