/*
 * Converts between moments and calendar readings in two ways, and holds the clock the game
 * currently reads. The real clock leaves time zones to the C library, while the fake one does its
 * own calendar arithmetic and shifts by a fixed offset, so its results do not depend on the
 * machine. Both work in whole seconds when converting to a calendar reading.
 */
#include "engine/WallClock.h"

#include <ctime>

namespace crumb {
namespace {

using std::chrono::duration_cast;
using std::chrono::floor;
using std::chrono::seconds;
using std::chrono::system_clock;

LocalDateTime FromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            tm.tm_yday + 1, tm.tm_wday};
}

// Calendar arithmetic on whole days since the epoch, free of any time zone.
LocalDateTime CivilFromSeconds(std::int64_t secondsSinceEpoch) {
    const auto moment = std::chrono::sys_seconds{seconds(secondsSinceEpoch)};
    // Flooring, unlike truncation, keeps the time of day non-negative before 1970: second -1
    // becomes day -1 at 23:59:59.
    const auto days = floor<std::chrono::days>(moment);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{moment - days};
    const auto newYear = std::chrono::sys_days{date.year() / std::chrono::January / 1};
    return {int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())),
            int(time.hours().count()), int(time.minutes().count()), int(time.seconds().count()),
            int((days - newYear).count()) + 1,
            int(std::chrono::weekday{days}.c_encoding())};
}

std::int64_t SecondsFromCivil(const LocalDateTime& local) {
    // Months may run over as mktime allows: fold them into years first.
    const int monthIndex = local.month - 1;
    // Division truncates towards zero, so negative indexes need their own formula. Month 14 has
    // index 13, carries 1 year and becomes month 2; month 0 has index -1, carries -1 and becomes
    // month 12 of the year before.
    const int yearCarry = monthIndex >= 0 ? monthIndex / 12 : -((11 - monthIndex) / 12);
    const int month = monthIndex - yearCarry * 12 + 1;
    const std::chrono::year_month_day first{std::chrono::year{local.year + yearCarry},
                                            std::chrono::month{unsigned(month)}, std::chrono::day{1}};
    // Adding the day as an offset from the first lets it run over: 31 April lands on 1 May, and
    // day 0 on the last day of the previous month.
    const auto days = std::chrono::sys_days{first} + std::chrono::days{local.day - 1};
    return days.time_since_epoch().count() * 86400LL + local.hour * 3600LL + local.minute * 60LL +
           local.second;
}

WallClock*& Installed() {
    static WallClock* clock = nullptr;
    return clock;
}

}  // namespace

std::int64_t WallClock::NowSeconds() const {
    return floor<seconds>(Now().time_since_epoch()).count();
}

WallClock::TimePoint RealWallClock::Now() const { return system_clock::now(); }

LocalDateTime RealWallClock::ToLocal(TimePoint moment) const {
    // Floored first because to_time_t may round or truncate a finer value, depending on the
    // library.
    const std::time_t t = system_clock::to_time_t(floor<seconds>(moment));
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm);
}

WallClock::TimePoint RealWallClock::FromLocal(const LocalDateTime& local) const {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone rules decide whether summer time applies
    return system_clock::from_time_t(std::mktime(&tm));
}

FakeWallClock::FakeWallClock(TimePoint start, std::chrono::seconds utcOffset)
    : now_(start), utcOffset_(utcOffset) {}

WallClock::TimePoint FakeWallClock::FromSeconds(std::int64_t secondsSinceEpoch) {
    return TimePoint{duration_cast<system_clock::duration>(seconds(secondsSinceEpoch))};
}

WallClock::TimePoint FakeWallClock::FromUtc(int year, int month, int day, int hour, int minute,
                                            int second) {
    // The last two values only fill dayOfYear and weekday, which the conversion does not read.
    return FromSeconds(SecondsFromCivil({year, month, day, hour, minute, second, 1, 0}));
}

LocalDateTime FakeWallClock::ToLocal(TimePoint moment) const {
    // The offset goes in before the split into days, so the date moves too: at +3600, 23:30 UTC
    // reads 00:30 the next day. FromLocal subtracts it again.
    return CivilFromSeconds(floor<seconds>(moment.time_since_epoch()).count() + utcOffset_.count());
}

WallClock::TimePoint FakeWallClock::FromLocal(const LocalDateTime& local) const {
    return FromSeconds(SecondsFromCivil(local) - utcOffset_.count());
}

WallClock& CurrentWallClock() {
    static RealWallClock real;
    WallClock* installed = Installed();
    // Looked up on every call, so a newly installed clock shows from the next call; a reference
    // kept from earlier still names the old one.
    return installed ? *installed : real;
}

WallClock* SetWallClock(WallClock* clock) {
    WallClock* previous = Installed();
    Installed() = clock;
    return previous;
}

}  // namespace crumb
