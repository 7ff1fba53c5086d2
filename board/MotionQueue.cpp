#include "board/MotionQueue.h"

#include <algorithm>
#include <utility>

namespace crumb {

namespace {
constexpr Tick kFirstRingSize = 64;  // a second of ticks
}  // namespace

void MotionQueue::Reach(Tick tick) {
    if (count_ == 0) {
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

void MotionQueue::AdvanceFirst() {
    ++first_;
    while (BucketOf(first_).head == kNone) ++first_;
}

void MotionQueue::Widen(Tick span) {
    std::size_t wider = std::max<std::size_t>(ring_.size(), 1);
    while (static_cast<Tick>(wider) < span) wider *= 2;
    // The waiting ticks all differ modulo the old size, so each list moves
    // whole to the place of its tick in the wider ring.
    const std::vector<Bucket> old = std::exchange(ring_, std::vector<Bucket>(wider));
    for (const Bucket& bucket : old)
        if (bucket.head != kNone) BucketOf(entries_[static_cast<std::size_t>(bucket.head)].event.tick) = bucket;
}

}  // namespace crumb
