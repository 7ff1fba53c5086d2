/*
 * Turns moments into fixed-width text and back, in two forms: a local calendar reading and a UTC
 * instant. Both parsers take the same path: FitsShape checks length and separators, Digits reads
 * numbers at fixed offsets, and range checks then refuse impossible values, so bad text comes back
 * as nothing. SecondsSince joins the local form to a WallClock to measure elapsed time. Nothing
 * here keeps state.
 */
#include "progress/DateTimeText.h"

#include <fmt/format.h>

#include <array>
#include <chrono>

namespace crumb {
namespace {

// Century years count only when divisible by 400: 2000 and 2024 are leap years, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must already be 1 to 12, because it indexes the table as month - 1.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Reads `width` digits at `at`; -1 if any is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Whether `text` has the shape of `shape`: a digit wherever it has a '0', its
// other characters as they are. The digits are read after.
bool FitsShape(std::string_view text, std::string_view shape) {
    // Equal length keeps text[i] in range below, and also the fixed offsets the parsers pass to
    // Digits afterwards. A letter where the shape has '0' still passes here; Digits turns it into
    // -1.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i)
        if (shape[i] != '0' && text[i] != shape[i]) return false;
    return true;
}

}  // namespace

std::string FormatDateTime(const LocalDateTime& local) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.month, local.day, local.year, local.hour,
                       local.minute, local.second);
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    if (!FitsShape(text, "00/00/0000 00:00:00")) return std::nullopt;

    LocalDateTime local;
    local.month = Digits(text, 0, 2);
    local.day = Digits(text, 3, 2);
    local.year = Digits(text, 6, 4);
    local.hour = Digits(text, 11, 2);
    local.minute = Digits(text, 14, 2);
    local.second = Digits(text, 17, 2);
    // The month is checked before the day because DaysInMonth indexes by it. A field that was not
    // numeric is -1 here, which falls below the lower bound of its check.
    if (local.year < 1 || local.month < 1 || local.month > 12) return std::nullopt;
    if (local.day < 1 || local.day > DaysInMonth(local.year, local.month)) return std::nullopt;
    if (local.hour < 0 || local.hour > 23 || local.minute < 0 || local.minute > 59) return std::nullopt;
    if (local.second < 0 || local.second > 59) return std::nullopt;
    return local;
}

std::string InstantText(WallClock::TimePoint moment) {
    using std::chrono::floor;
    // Rounding down, not towards zero, keeps the time of day from going negative before 1970: half
    // a second before the epoch gives 1969-12-31T23:59:59Z.
    const auto whole = floor<std::chrono::seconds>(moment);
    const auto days = floor<std::chrono::days>(whole);
    const std::chrono::year_month_day date{days};
    const std::chrono::hh_mm_ss time{whole - days};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), time.hours().count(), time.minutes().count(), time.seconds().count());
}

std::optional<WallClock::TimePoint> ParseInstantText(std::string_view text) {
    //                     01234567890123456789
    if (!FitsShape(text, "0000-00-00T00:00:00Z")) return std::nullopt;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (year < 1970 || year >= 2200 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59)
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                           std::chrono::day{unsigned(day)}};
    // Catches what the checks above leave out, such as month 13 or February 30.
    if (!date.ok()) return std::nullopt;
    const auto moment = std::chrono::sys_days{date} + std::chrono::hours(hour) + std::chrono::minutes(minute) +
                        std::chrono::seconds(second);
    return WallClock::TimePoint{std::chrono::duration_cast<WallClock::TimePoint::duration>(moment.time_since_epoch())};
}

bool IsEmptyDateTime(std::string_view text) { return text == kEmptyDateTime; }

std::string NowText(const WallClock& clock) { return FormatDateTime(clock.LocalNow()); }

std::optional<double> SecondsSince(std::string_view text, const WallClock& clock) {
    // The empty date is itself a valid reading (year 1 passes ParseDateTime), so it must be caught
    // before parsing or it would yield an elapsed time of some two thousand years.
    if (IsEmptyDateTime(text)) return std::nullopt;
    const auto local = ParseDateTime(text);
    if (!local) return std::nullopt;
    const auto elapsed = clock.Now() - clock.FromLocal(*local);
    return std::chrono::duration<double>(elapsed).count();
}

}  // namespace crumb
