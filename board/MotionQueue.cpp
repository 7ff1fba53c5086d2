#include "board/MotionQueue.h"

#include <algorithm>

namespace crumb {

void MotionQueue::Schedule(MotionEvent event) {
    event.seq = seq_++;
    heap_.push_back(event);
    std::push_heap(heap_.begin(), heap_.end(), Later);
}

MotionEvent MotionQueue::PopDue() {
    std::pop_heap(heap_.begin(), heap_.end(), Later);
    const MotionEvent event = heap_.back();
    heap_.pop_back();
    return event;
}

}  // namespace crumb
