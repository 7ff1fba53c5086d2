/*
 * Turns calendar readings into fixed-width text and back, and measures the time since such a text.
 * Parsing first matches length and separators against a pattern, then reads the digits, then
 * checks the ranges, so a reading is returned only when it names a real date and time.
 * SecondsSince builds on that and yields nothing for text it cannot use.
 */
#include "progress/DateTimeText.h"

#include <fmt/format.h>

#include <array>
#include <chrono>

namespace crumb {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs a month from 1 to 12, since it becomes an array index; ParseDateTime checks the month
    // before it calls this.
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

}  // namespace

std::string FormatDateTime(const LocalDateTime& local) {
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", local.month, local.day, local.year, local.hour,
                       local.minute, local.second);
}

std::optional<LocalDateTime> ParseDateTime(std::string_view text) {
    //                       0123456789012345678
    static constexpr std::string_view kShape = "00/00/0000 00:00:00";
    if (text.size() != kShape.size()) return std::nullopt;
    // A '0' in the pattern marks a digit position and is skipped here; Digits checks those
    // characters later.
    for (std::size_t i = 0; i < kShape.size(); ++i)
        if (kShape[i] != '0' && text[i] != kShape[i]) return std::nullopt;

    LocalDateTime local;
    local.month = Digits(text, 0, 2);
    local.day = Digits(text, 3, 2);
    local.year = Digits(text, 6, 4);
    local.hour = Digits(text, 11, 2);
    local.minute = Digits(text, 14, 2);
    local.second = Digits(text, 17, 2);
    // Digits gives -1 for a non-digit, so the lower bounds here and below reject bad characters as
    // well as values out of range.
    if (local.year < 1 || local.month < 1 || local.month > 12) return std::nullopt;
    if (local.day < 1 || local.day > DaysInMonth(local.year, local.month)) return std::nullopt;
    if (local.hour < 0 || local.hour > 23 || local.minute < 0 || local.minute > 59) return std::nullopt;
    if (local.second < 0 || local.second > 59) return std::nullopt;
    return local;
}

bool IsEmptyDateTime(std::string_view text) { return text == kEmptyDateTime; }

std::string NowText(const WallClock& clock) { return FormatDateTime(clock.LocalNow()); }

std::optional<double> SecondsSince(std::string_view text, const WallClock& clock) {
    // The empty date is itself a valid date and would parse, so without this test it would count
    // as some two thousand years elapsed.
    if (IsEmptyDateTime(text)) return std::nullopt;
    const auto local = ParseDateTime(text);
    if (!local) return std::nullopt;
    const auto elapsed = clock.Now() - clock.FromLocal(*local);
    return std::chrono::duration<double>(elapsed).count();
}

}  // namespace crumb
