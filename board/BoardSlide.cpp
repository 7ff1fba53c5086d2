/*
 * Stores a slide as two offsets and two ticks, and computes the eased position on demand.
 */
#include "board/BoardSlide.h"

#include "engine/Easing.h"

namespace crumb {

namespace {
// The ease looked up by name only once.
float EaseOutBack(float share) {
    static const EaseFunction ease = Easing::ByName("easeOutBack");
    return ease(share);
}
}  // namespace

void BoardSlide::To(float x, Tick now) {
    // Must run before the fields below change, so an interrupted slide continues without a jump.
    from_ = OffsetAt(now);
    to_ = x;
    begin_ = now;
    end_ = begin_ + TicksFor(kSeconds);
}

float BoardSlide::OffsetAt(Tick now) const {
    // Also keeps a zero span out of the division below.
    if (now >= end_ || end_ <= begin_) return to_;
    const float share = static_cast<float>(now - begin_) / static_cast<float>(end_ - begin_);
    return from_ + (to_ - from_) * EaseOutBack(share);
}

}  // namespace crumb
