#include "board/MotionQueue.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace crumb {

namespace {
constexpr Tick kFirstRingSize = 64;  // a second of ticks
static_assert(kFirstRingSize % 64 == 0, "the waiting bits fill whole 64-bit masks");
}  // namespace

void MotionQueue::Reach(Tick tick) {
    if (Empty()) {
        if (ring_.empty()) Widen(kFirstRingSize);
        first_ = last_ = tick;
        return;
    }
    first_ = std::min(first_, tick);
    last_ = std::max(last_, tick);
    if (last_ - first_ >= static_cast<Tick>(ring_.size())) Widen(last_ - first_ + 1);
}

void MotionQueue::AddFreeEntry() {
    free_ = static_cast<int>(entries_.size());
    entries_.emplace_back();
}

// The waiting ticks span less than the ring, so the next one is at the first
// waiting bucket after the first tick's, going round.
void MotionQueue::AdvanceFirst() {
    std::size_t place = PlaceOf(first_ + 1);
    Tick ahead = 1;
    for (;;) {
        const std::size_t bit = place & 63;
        const std::uint64_t later = waiting_[place >> 6] >> bit;
        if (later != 0) {
            first_ += ahead + std::countr_zero(later);
            return;
        }
        ahead += static_cast<Tick>(64 - bit);
        place = PlaceOf(static_cast<Tick>(place + 64 - bit));
    }
}

void MotionQueue::Widen(Tick span) {
    std::size_t wider = std::max<std::size_t>(ring_.size(), 1);
    while (static_cast<Tick>(wider) < span) wider *= 2;
    // The waiting ticks all differ modulo the old size, so each list moves
    // whole to the place of its tick in the wider ring.
    const std::vector<Bucket> old = std::exchange(ring_, std::vector<Bucket>(wider));
    placeMask_ = wider - 1;
    waiting_.assign(wider / 64, 0);
    for (const Bucket& bucket : old) {
        if (bucket.head == kNone) continue;
        const std::size_t place = PlaceOf(entries_[static_cast<std::size_t>(bucket.head)].event.tick);
        ring_[place] = bucket;
        MarkWaiting(place);
    }
}

}  // namespace crumb
