#pragma once

#include <cstdint>

namespace crumb {

// Keeps the simulation at 60 ticks a second of wall time whatever the display
// does. Tick n is due at start + n / 60 s, counted from one fixed start, so
// rounding never accumulates. A frame that runs late leaves later ticks due
// at once: they run back to back, undrawn, until the game has caught up, and
// only the latest state is drawn. A stall longer than the backlog limit (a
// debugger, a dragged window) is forgotten instead of replayed at full speed.
class TickPacer {
public:
    using Nanos = std::int64_t;
    static constexpr Nanos kSecond = 1'000'000'000;
    static constexpr int kTicksPerSecond = 60;
    static constexpr Nanos kDefaultBacklog = kSecond / 4;
    // Even while behind, a frame is drawn at least this often.
    static constexpr int kMaxUndrawnTicks = 5;

    explicit TickPacer(Nanos maxBacklog = kDefaultBacklog) : maxBacklog_(maxBacklog) {}

    // Nanoseconds to wait, at `now`, before the next tick may start (0 when it
    // is already due). The tick then counts as started.
    Nanos BeginTick(Nanos now);

    // Whether the tick that started should be drawn: the next one is not yet
    // due, or too many ticks went undrawn. Call once per tick.
    bool ShouldDraw(Nanos now);

    // For a sleep through idle ticks: the wall time at which the tick
    // `ticks` after the next one is due, and how many ticks from the next
    // one on are due at `now`. Only once a tick has begun.
    Nanos DueAfter(std::int64_t ticks) const { return DueTime(next_ + ticks); }
    std::int64_t DueBy(Nanos now) const;
    bool started() const { return started_; }
    // The next `ticks` ticks went by while the game slept through them.
    void Skip(std::int64_t ticks) { next_ += ticks; }

    // Ticks forgotten after stalls, for the log.
    std::int64_t droppedTicks() const { return dropped_; }

private:
    Nanos DueTime(std::int64_t tick) const { return start_ + tick * kSecond / kTicksPerSecond; }

    Nanos maxBacklog_;
    bool started_ = false;
    Nanos start_ = 0;
    std::int64_t next_ = 0;  // the tick BeginTick starts next
    int undrawn_ = 0;
    std::int64_t dropped_ = 0;
};

}  // namespace crumb
