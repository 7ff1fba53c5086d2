#include "engine/sdl/TickPacer.h"

namespace crumb {

TickPacer::Nanos TickPacer::BeginTick(Nanos now) {
    if (!started_) {
        started_ = true;
        start_ = now;
        next_ = 0;
    }
    const Nanos due = DueTime(next_);
    if (now - due > maxBacklog_) {
        // Replaying a long stall would fast-forward the game in front of the
        // player; start the schedule again from here instead.
        dropped_ += (now - due) * kTicksPerSecond / kSecond;
        start_ = now;
        next_ = 0;
    }
    const Nanos wait = DueTime(next_) > now ? DueTime(next_) - now : 0;
    ++next_;
    return wait;
}

std::int64_t TickPacer::DueBy(Nanos now) const {
    if (now < DueTime(next_)) return 0;
    // Tick n is due at start + n / 60 s: the last one due by now is about
    // the whole number of ticks in (now - start); the rounding of DueTime
    // decides the edges.
    std::int64_t last = (now - start_) * kTicksPerSecond / kSecond;
    while (DueTime(last + 1) <= now) ++last;
    while (last >= next_ && DueTime(last) > now) --last;
    return last - next_ + 1;
}

bool TickPacer::ShouldDraw(Nanos now) {
    // Frames that no schedule paces are never behind it.
    const bool caughtUp = !started_ || now < DueTime(next_);
    if (caughtUp || undrawn_ >= kMaxUndrawnTicks) {
        undrawn_ = 0;
        return true;
    }
    ++undrawn_;
    return false;
}

}  // namespace crumb
