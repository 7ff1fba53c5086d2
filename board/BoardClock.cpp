/*
 * Turns seconds and fixed steps into ticks and keeps pending events in a heap, earliest at the
 * front. PopDue needs a non-empty heap, which a true HasDue guarantees.
 */
#include "board/BoardClock.h"

#include <algorithm>
#include <cmath>

namespace crumb {

int TicksFor(float seconds) {
    // 0.1f times 60 is about 6.0000001; without the subtraction ceil would give 7.
    const double ticks = std::ceil(static_cast<double>(seconds) * kTicksPerSecond - 1e-4);
    return std::max(1, static_cast<int>(ticks));
}

// Tick t is at time t/60 s, step k at k/50 s: step k is due at ceil(6k/5).
Tick TickOfFixedStep(std::int64_t step) { return (6 * step + 4) / 5; }
// Rounds down: tick 1 gives step 0, tick 2 step 1.
std::int64_t LastFixedStepAt(Tick tick) { return (5 * tick) / 6; }

// Reversed order, since std heaps keep the largest in front.
bool BoardClock::Later(const BoardEvent& a, const BoardEvent& b) {
    if (a.tick != b.tick) return a.tick > b.tick;
    if (a.phase != b.phase) return a.phase > b.phase;
    return a.seq > b.seq;
}

void BoardClock::Schedule(BoardEvent event) {
    event.seq = seq_++;
    heap_.push_back(event);
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

bool BoardClock::HasDue(Phase phase) const {
    if (heap_.empty()) return false;
    const BoardEvent& top = heap_.front();
    // Events left from earlier phases or ticks count too.
    return top.tick < now_ || (top.tick == now_ && top.phase <= phase);
}

BoardEvent BoardClock::PopDue() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    BoardEvent event = heap_.back();
    heap_.pop_back();
    return event;
}

Tick BoardClock::NextDueTick() const { return heap_.empty() ? -1 : heap_.front().tick; }

}  // namespace crumb
