/*
 * Checks the one fixed text form of a local date and time, month and day first with a 24-hour
 * clock: what is written, what is read back, what is refused, and how many seconds lie between
 * such a text and a clock.
 */
#include "progress/DateTimeText.h"

#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

TEST(DateTimeText, WritesAndReadsOneFixedForm) {
    const LocalDateTime moments[] = {
        {2026, 12, 23, 9, 5, 7},
        {2024, 2, 29, 23, 59, 59},
        {1, 1, 1, 0, 0, 0},
    };
    for (const LocalDateTime& moment : moments) {
        const std::string text = FormatDateTime(moment);
        const auto read = ParseDateTime(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(FormatDateTime(*read), text);
        EXPECT_EQ(read->hour, moment.hour);
        EXPECT_EQ(read->day, moment.day);
    }
    EXPECT_EQ(FormatDateTime({2026, 12, 23, 9, 5, 7}), "12/23/2026 09:05:07");
    EXPECT_EQ(FormatDateTime({1, 1, 1, 0, 0, 0}), kEmptyDateTime);
}

TEST(DateTimeText, RefusesTextsThatNameNoMoment) {
    // 2025 is no leap year, so its 02/29 is refused, while 02/29/2024 passes in the test above.
    const char* bad[] = {
        "",
        "12/23/2026",
        "2026-12-23 09:05:07",
        "12/23/2026 9:05:07",
        "12/23/2026 09:05:07 PM",
        "13/01/2026 00:00:00",
        "02/29/2025 00:00:00",
        "04/31/2026 00:00:00",
        "12/23/2026 24:00:00",
        "12/23/2026 23:60:00",
        "00/10/2026 00:00:00",
        "12/23/0000 00:00:00",
        "1x/23/2026 00:00:00",
    };
    for (const char* text : bad) EXPECT_FALSE(ParseDateTime(text)) << '"' << text << '"';
}

TEST(DateTimeText, SecondsSinceAMomentInTheClocksZone) {
    // Two hours ahead of UTC: the text is local, the difference real.
    FakeWallClock clock(FakeWallClock::FromUtc(2026, 12, 23, 10, 0, 30), std::chrono::hours(2));
    EXPECT_EQ(NowText(clock), "12/23/2026 12:00:30");
    // 11:59:00 two hours ahead of UTC is 09:59:00 UTC, 90 seconds before the clock's 10:00:30. A
    // moment still to come gives a negative count.
    EXPECT_DOUBLE_EQ(*SecondsSince("12/23/2026 11:59:00", clock), 90.0);
    EXPECT_DOUBLE_EQ(*SecondsSince("12/24/2026 12:00:30", clock), -86400.0);
    // This text parses, as the first test shows, yet it counts as no moment here, so no number
    // comes back.
    EXPECT_FALSE(SecondsSince(kEmptyDateTime, clock));
    EXPECT_FALSE(SecondsSince("not a date", clock));
}

}  // namespace
}  // namespace crumb
