/*
 * Checks calendar arithmetic and clock replacement on a fake clock that moves only when told to,
 * then compares the real clock with the system. Most tests start from kStart and expect a
 * LocalDateTime whose last two fields are the day of the year, counted from 1, and the weekday,
 * counted from 0 for Sunday. The last test installs a fake through ScopedWallClock and reads it
 * back through CurrentWallClock, which is how a caller sees a replaced clock.
 */
#include "engine/WallClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace crumb {
namespace {

using namespace std::chrono_literals;

// 2026-12-23 10:15:30 UTC, a Wednesday.
const WallClock::TimePoint kStart = FakeWallClock::FromUtc(2026, 12, 23, 10, 15, 30);

TEST(FakeWallClock, ReadsTheCalendarOfItsMoment) {
    const FakeWallClock clock(kStart);
    EXPECT_EQ(clock.NowSeconds(), 1798020930);
    EXPECT_EQ(clock.LocalNow(), (LocalDateTime{2026, 12, 23, 10, 15, 30, 357, 3}));
    EXPECT_EQ(FakeWallClock().LocalNow(), (LocalDateTime{1970, 1, 1, 0, 0, 0, 1, 4}));
}

TEST(FakeWallClock, MovesForwardAcrossDaysMonthsYearsAndLeapDays) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; they receive the
        // clock they move as an argument.
        void (*move)(FakeWallClock&);
        LocalDateTime expected;
    };
    const Case cases[] = {
        {"seconds", [](FakeWallClock& c) { c.AdvanceSeconds(45); }, {2026, 12, 23, 10, 16, 15, 357, 3}},
        {"hours past midnight", [](FakeWallClock& c) { c.AdvanceHours(14); }, {2026, 12, 24, 0, 15, 30, 358, 4}},
        {"days into the new year", [](FakeWallClock& c) { c.AdvanceDays(9); }, {2027, 1, 1, 10, 15, 30, 1, 5}},
        {"onto a leap day", [](FakeWallClock& c) { c.Set(FakeWallClock::FromUtc(2028, 2, 28, 23)); c.AdvanceHours(1); },
         {2028, 2, 29, 0, 0, 0, 60, 2}},
        {"a fraction of a second stays within the second",
         [](FakeWallClock& c) { c.Advance(999ms); }, {2026, 12, 23, 10, 15, 30, 357, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new clock, so one move does not build on the one before.
        FakeWallClock clock(kStart);
        c.move(clock);
        EXPECT_EQ(clock.LocalNow(), c.expected);
    }
}

TEST(FakeWallClock, AZoneOffsetMovesTheCalendarButNotTheMoment) {
    const FakeWallClock tokyo(kStart, 9h);
    // The offset is minus ten and a half hours, so 10:15:30 UTC falls back to 23:45:30 on the day
    // before, and the weekday and day of the year step back too.
    const FakeWallClock honolulu(kStart, -10h - 30min);
    EXPECT_EQ(tokyo.NowSeconds(), 1798020930);
    EXPECT_EQ(tokyo.LocalNow(), (LocalDateTime{2026, 12, 23, 19, 15, 30, 357, 3}));
    EXPECT_EQ(honolulu.LocalNow(), (LocalDateTime{2026, 12, 22, 23, 45, 30, 356, 2}));
}

TEST(FakeWallClock, FromLocalIsTheInverseOfToLocalAndAllowsOverflowingFields) {
    const FakeWallClock clock(kStart, 9h);
    EXPECT_EQ(clock.FromLocal(clock.LocalNow()), kStart);
    // "Tomorrow at 07:00" written the lazy way: hour 31 of today.
    LocalDateTime local = clock.LocalNow();
    // Hour 31 is 24 + 7, so it carries into the next day. The old weekday and day of the year
    // still stand in local, yet the result shows 4 and 358, worked out afresh from the date.
    local.hour = 31;
    local.minute = local.second = 0;
    EXPECT_EQ(clock.ToLocal(clock.FromLocal(local)), (LocalDateTime{2026, 12, 24, 7, 0, 0, 358, 4}));
    local = {2026, 14, 0, 0, 0, 0};  // month 14, day 0: the last day of January 2027
    EXPECT_EQ(clock.ToLocal(clock.FromLocal(local)), (LocalDateTime{2027, 1, 31, 0, 0, 0, 31, 0}));
    local = {2027, -1, 1, 0, 0, 0};  // month -1: November of the year before
    EXPECT_EQ(clock.ToLocal(clock.FromLocal(local)).month, 11);
    EXPECT_EQ(clock.ToLocal(clock.FromLocal(local)).year, 2026);
}

TEST(RealWallClock, FollowsTheSystemClockAndZone) {
    const RealWallClock clock;
    const auto before = std::chrono::system_clock::now();
    const auto now = clock.Now();
    EXPECT_LE(before, now);
    EXPECT_LE(now - before, 1s);

    // The value is copied into a string before setenv runs, since changing the environment may
    // invalidate the pointer from getenv.
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    // POSIX zone rules count hours west of Greenwich as positive, so JST-9 means nine hours ahead
    // of UTC.
    setenv("TZ", "JST-9", 1);  // a POSIX zone rule, no zone database needed
    tzset();
    const auto local = clock.ToLocal(kStart);
    const auto back = clock.FromLocal(local);
    // The zone is process-wide state, so it is put back before the checks. An unset variable has
    // to be unset again, as an empty one is not the same as the system default.
    if (saved) setenv("TZ", previous.c_str(), 1); else unsetenv("TZ");
    tzset();
    EXPECT_EQ(local, (LocalDateTime{2026, 12, 23, 19, 15, 30, 357, 3}));
    EXPECT_EQ(back, kStart);
}

TEST(WallClock, TheGameReadsAnInstalledClockUntilItsScopeEnds) {
    FakeWallClock fake(kStart);
    {
        ScopedWallClock installed(fake);
        EXPECT_EQ(CurrentWallClock().Now(), kStart);
        // The fake is moved after it was installed, and the new day shows through
        // CurrentWallClock: the scope refers to this object and does not hold a copy. The fake
        // must therefore outlive the scope.
        fake.AdvanceDays(1);
        EXPECT_EQ(CurrentWallClock().LocalNow().day, 24);
    }
    EXPECT_NE(&CurrentWallClock(), &fake);
    EXPECT_GT(CurrentWallClock().NowSeconds(), 1700000000);
}

}  // namespace
}  // namespace crumb
