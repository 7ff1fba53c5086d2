/*
 * Converts between clock moments, ticks, day numbers and stored text. Tick conversions work on the
 * instant alone, while both day counts first ask the clock for its local reading and then do plain
 * calendar arithmetic on it.
 */
#include "daily/DailyTime.h"

#include "progress/DateTimeText.h"

#include <chrono>

namespace crumb::DailyTime {
namespace {

using std::chrono::duration_cast;
using std::chrono::sys_days;
using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 2200-01-01 00:00 UTC in seconds since 1970.
constexpr std::int64_t kLatestSeconds = 7'258'118'400;

std::int64_t DayNumber(const LocalDateTime& local) {
    const std::chrono::year_month_day date{std::chrono::year{local.year}, std::chrono::month{unsigned(local.month)},
                                           std::chrono::day{unsigned(local.day)}};
    return sys_days{date}.time_since_epoch().count();
}

std::int64_t LocalSeconds(const LocalDateTime& local) {
    return DayNumber(local) * 86400 + local.hour * 3600LL + local.minute * 60LL + local.second;
}

// Integer division truncates towards zero; this rounds down, so -1 second falls on day -1 and not
// on day 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::int64_t Ticks(WallClock::TimePoint moment) {
    return duration_cast<Tick>(moment.time_since_epoch()).count() + kUnixEpochTicks;
}

std::optional<WallClock::TimePoint> FromTicks(std::int64_t ticks) {
    // Testing the range before subtracting keeps the arithmetic below from overflowing; both end
    // points are accepted.
    if (ticks < kUnixEpochTicks || ticks > kUnixEpochTicks + kLatestSeconds * kTicksPerSecond) return std::nullopt;
    return WallClock::TimePoint{duration_cast<WallClock::TimePoint::duration>(Tick{ticks - kUnixEpochTicks})};
}

std::int64_t LocalDay(const WallClock& clock, WallClock::TimePoint moment) {
    return DayNumber(clock.ToLocal(moment));
}

std::int64_t MissionDay(const WallClock& clock, WallClock::TimePoint moment) {
    // At 06:59 on day 100 the sum is 8640000 + 25140 - 25200 = 8639940, which gives day 99; at
    // 07:00 it is exactly 8640000, day 100.
    return FloorDiv(LocalSeconds(clock.ToLocal(moment)) - kMissionDayStartHour * 3600LL, 86400);
}

std::optional<WallClock::TimePoint> ParseInstant(std::string_view text, const WallClock& clock) {
    if (auto utc = ParseInstantText(text)) return utc;
    if (IsEmptyDateTime(text)) return std::nullopt;
    const auto local = ParseDateTime(text);
    // Years outside 1970 to 2199 are refused before the clock is asked to convert them.
    if (!local || local->year < 1970 || local->year >= 2200) return std::nullopt;
    return clock.FromLocal(*local);
}

}  // namespace crumb::DailyTime
