/*
 * Merges incoming touches into a tick-ordered vector and hands them out frame by frame through a
 * read index, working out the next due tick after both.
 */
#include "board/TouchQueue.h"

#include <algorithm>

namespace crumb {

void TouchQueue::Queue(BoardTouch event) {
    // Kept in tick order; events of one tick keep the order they came in.
    auto at = std::upper_bound(queued_.begin() + static_cast<std::ptrdiff_t>(next_), queued_.end(), event.tick,
                               [](Tick tick, const BoardTouch& e) { return tick < e.tick; });
    // The search began at next_, so a touch stamped earlier than ones already taken still lands
    // among those waiting.
    queued_.insert(at, event);
    // A touch stamped 5 is due at frame 6.
    due_ = FrameTaking(queued_[next_].tick);
}

void TouchQueue::Take(Tick frame) {
    down_ = up_ = moved_ = false;
    while (next_ < queued_.size() && queued_[next_].tick < frame) {
        const BoardTouch& e = queued_[next_++];
        position_ = e.world;
        moved_ = true;
        if (e.kind == TouchKind::Down) {
            down_ = true;
            held_ = true;
        } else if (e.kind == TouchKind::Up) {
            up_ = true;
            held_ = false;
        }
    }
    if (next_ == queued_.size() && next_ > 0) {
        queued_.clear();
        next_ = 0;
    }
    due_ = next_ < queued_.size() ? FrameTaking(queued_[next_].tick) : kNeverTick;
}

}  // namespace crumb
