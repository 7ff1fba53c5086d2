#include "daily/DailyTime.h"

#include "progress/DateTimeText.h"

#include <fmt/format.h>

#include <chrono>

namespace crumb::DailyTime {
namespace {

using std::chrono::duration_cast;
using std::chrono::floor;
using std::chrono::seconds;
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

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads `width` digits at `at`; -1 if any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::optional<WallClock::TimePoint> ParseUtc(std::string_view text) {
    //                                0123456789012345678901
    static constexpr std::string_view kShape = "0000-00-00T00:00:00Z";
    if (text.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (year < 1970 || year >= 2200 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                           std::chrono::day{unsigned(day)}};
    if (!date.ok()) return std::nullopt;
    const auto moment = sys_days{date} + std::chrono::hours(hour) + std::chrono::minutes(minute) + seconds(second);
    return WallClock::TimePoint{duration_cast<WallClock::TimePoint::duration>(moment.time_since_epoch())};
}

}  // namespace

std::int64_t Ticks(WallClock::TimePoint moment) {
    return duration_cast<Tick>(moment.time_since_epoch()).count() + kUnixEpochTicks;
}

std::optional<WallClock::TimePoint> FromTicks(std::int64_t ticks) {
    if (ticks < kUnixEpochTicks || ticks > kUnixEpochTicks + kLatestSeconds * kTicksPerSecond) return std::nullopt;
    return WallClock::TimePoint{duration_cast<WallClock::TimePoint::duration>(Tick{ticks - kUnixEpochTicks})};
}

std::int64_t LocalDay(const WallClock& clock, WallClock::TimePoint moment) {
    return DayNumber(clock.ToLocal(moment));
}

std::int64_t MissionDay(const WallClock& clock, WallClock::TimePoint moment) {
    return FloorDiv(LocalSeconds(clock.ToLocal(moment)) - kMissionDayStartHour * 3600LL, 86400);
}

std::string InstantText(WallClock::TimePoint moment) {
    const auto whole = floor<seconds>(moment);
    const auto days = floor<std::chrono::days>(whole);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{whole - days};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::optional<WallClock::TimePoint> ParseInstant(std::string_view text, const WallClock& clock) {
    if (auto utc = ParseUtc(text)) return utc;
    if (IsEmptyDateTime(text)) return std::nullopt;
    const auto local = ParseDateTime(text);
    if (!local || local->year < 1970 || local->year >= 2200) return std::nullopt;
    return clock.FromLocal(*local);
}

}  // namespace crumb::DailyTime
