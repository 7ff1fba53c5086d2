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
// a few stores per moment and lets the game jump straight to the next one;
// running each movement as an engine tween would add a scene object per piece
// and a per-tick walk the rules never need.
namespace crumb {

class Item;

struct MotionEvent {
    Tick tick = 0;
    Item* item = nullptr;          // the piece (the pool keeps its pieces in place)
    std::uint32_t generation = 0;  // a moment of a piece that has gone is dropped
    bool start = true;             // the movement's start, else its end
    std::uint8_t tag = 0;          // which movement of the piece (MotionTag)
};

// Moments come out by tick, and those of one tick in the order they were
// planned. Movements last a second or so, so the pending moments span a few
// dozen ticks: a ring of one list per tick keeps that order with a few stores
// per moment and no comparisons. The ring widens when a moment lands beyond it.
// A bit per list says whether it holds any, so the next waiting tick is found
// a 64-bit mask of 64 ticks at a time.
class MotionQueue {
public:
    inline void Schedule(const MotionEvent& event);
    bool HasDue(Tick tick) const { return first_ <= tick; }
    // The earliest moment; the queue must not be empty.
    inline MotionEvent PopDue();
    const Tick& NextTick() const { return first_; }
    bool Empty() const { return first_ == kNeverTick; }

private:
    static constexpr int kNone = -1;
    // The lists of all ticks share one store of entries; freed entries are
    // reused, so a game allocates only while its busiest moment grows.
    struct Entry {
        MotionEvent event;
        int next = kNone;
    };
    // One tick's moments, oldest first.
    struct Bucket {
        int head = kNone;
        int tail = kNone;
    };

    std::size_t PlaceOf(Tick tick) const { return static_cast<std::size_t>(tick) & placeMask_; }
    Bucket& BucketOf(Tick tick) { return ring_[PlaceOf(tick)]; }
    void MarkWaiting(std::size_t place) { waiting_[place >> 6] |= std::uint64_t{1} << (place & 63); }
    void MarkEmpty(std::size_t place) { waiting_[place >> 6] &= ~(std::uint64_t{1} << (place & 63)); }
    // Makes the ring long enough for `span` consecutive ticks.
    void Widen(Tick span);
    // Takes `tick` into the waiting span, the first moment's or a wider one.
    void Reach(Tick tick);
    void AddFreeEntry();  // the store grows by one entry, free
    void AdvanceFirst();  // to the next tick with a moment waiting

    std::vector<Bucket> ring_;  // tick t lives in bucket t mod size (a power of two, 64 at least)
    std::size_t placeMask_ = 0;  // the ring's size less one, read by every moment
    std::vector<std::uint64_t> waiting_;  // bit b of mask w: bucket 64 w + b holds moments
    std::vector<Entry> entries_;
    int free_ = kNone;
    // The earliest tick with a moment waiting, and the latest tick planned
    // since the queue was last empty: when the earliest is the latest and
    // its list empties, nothing waits. An empty queue's first tick is
    // kNeverTick, so the frame's question is one comparison.
    Tick first_ = kNeverTick;
    Tick last_ = 0;
};

// Both run for every moment, so they are inline; the rarer ways are not.
void MotionQueue::Schedule(const MotionEvent& event) {
    const Tick tick = event.tick;
    if (tick < first_ || tick > last_) Reach(tick);  // an empty queue always reaches
    if (free_ == kNone) AddFreeEntry();
    const int entry = free_;
    Entry& added = entries_[static_cast<std::size_t>(entry)];
    free_ = added.next;
    added.event = event;
    added.next = kNone;
    const std::size_t place = PlaceOf(tick);
    Bucket& bucket = ring_[place];
    if (bucket.tail != kNone) {
        entries_[static_cast<std::size_t>(bucket.tail)].next = entry;
    } else {
        bucket.head = entry;
        MarkWaiting(place);
    }
    bucket.tail = entry;
}

MotionEvent MotionQueue::PopDue() {
    const std::size_t place = PlaceOf(first_);
    Bucket& bucket = ring_[place];
    const int taken = bucket.head;
    Entry& entry = entries_[static_cast<std::size_t>(taken)];
    const MotionEvent event = entry.event;
    bucket.head = entry.next;
    entry.next = free_;
    free_ = taken;
    if (bucket.head == kNone) {
        bucket.tail = kNone;
        MarkEmpty(place);
        if (first_ < last_) {
            AdvanceFirst();
        } else {
            first_ = kNeverTick;
        }
    }
    return event;
}

}  // namespace crumb
