/*
 * Derives wall time from the game's tick count and measures another clock's offset from UTC.
 */
#include "engine/TickWallClock.h"

#include "engine/GameTime.h"

namespace crumb {

TickWallClock::TickWallClock(const GameTime& time, TimePoint start, std::chrono::seconds utcOffset)
    : time_(time), start_(start), zone_(start, utcOffset) {}

WallClock::TimePoint TickWallClock::Now() const {
    using TickDuration = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    // Converting the whole tick count at once keeps rounding from adding up across ticks.
    return start_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(TickDuration(time_.tick()));
}

std::chrono::seconds TickWallClock::UtcOffset(const WallClock& clock, TimePoint moment) {
    const LocalDateTime local = clock.ToLocal(moment);
    // Local fields read as UTC expose the offset: 14:00 local at 12:00 UTC gives 7200 seconds.
    const TimePoint asUtc =
        FakeWallClock::FromUtc(local.year, local.month, local.day, local.hour, local.minute, local.second);
    return std::chrono::floor<std::chrono::seconds>(asUtc - std::chrono::floor<std::chrono::seconds>(moment));
}

}  // namespace crumb
