/*
 * Runs DailyGift on a fake clock and the shared test world. A typical test opens the gift as the
 * popup would, moves the clock, opens it again and reads the coins, boosters or stored preferences
 * to see what was paid. Open returns the day of the seven-day cycle that it paid, or 0 when
 * nothing is due, and a video can pay the same day's gift one more time.
 */
#include "daily/DailyGift.h"

#include "progress/PreferenceKeys.h"
#include "tests/daily/DailyTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace crumb {
namespace {

using Clock = FakeWallClock;

// Members are built top down and destroyed bottom up. The world takes the clock and the gift takes
// the world's services, so each has to be declared after what it uses.
class DailyGiftTest : public ::testing::Test {
protected:
    // The popup opens and pays what is due; the day paid, or 0.
    int Open() {
        // A new object for each opening, so what an earlier payment left behind has to come back
        // from the world and not from the old object's members.
        gift = std::make_unique<DailyGift>(world.Services());
        return gift->Open();
    }
    int Stock(BOOSTER_TYPE type) const { return world.data->GetBooster(type); }

    testing::LogLines log;
    Clock clock{Clock::FromUtc(2026, 3, 10, 10, 0)};
    testing::DailyWorld world{clock};
    std::unique_ptr<DailyGift> gift;
};

TEST_F(DailyGiftTest, EachNewDayPaysTheNextDayOfTheWeek) {
    struct Day {
        int coins, singles, rainbows;
    };
    // What each opening adds, not running totals. The eighth row repeats the first because the
    // cycle wraps: for d = 7, d % 7 + 1 is 1.
    const Day days[] = {{20, 0, 0}, {40, 0, 0}, {60, 3, 0}, {80, 0, 0},
                        {100, 0, 0}, {120, 0, 0}, {280, 0, 1}, {20, 0, 0}};
    for (int d = 0; d < 8; ++d) {
        const int coins = world.Coins(), singles = Stock(BOOSTER_TYPE::SINGLE_BREAKER),
                  rainbows = Stock(BOOSTER_TYPE::RAINBOW_BREAKER);
        EXPECT_EQ(Open(), d % 7 + 1);
        EXPECT_EQ(world.Coins() - coins, days[d].coins) << "day " << d + 1;
        EXPECT_EQ(Stock(BOOSTER_TYPE::SINGLE_BREAKER) - singles, days[d].singles) << "day " << d + 1;
        EXPECT_EQ(Stock(BOOSTER_TYPE::RAINBOW_BREAKER) - rainbows, days[d].rainbows) << "day " << d + 1;
        // Opened again the same day: nothing more.
        EXPECT_EQ(Open(), 0);
        EXPECT_EQ(gift->dailygift(), d % 7 + 1);
        clock.AdvanceDays(1);
    }
    EXPECT_EQ(world.store->GetInt(pref::DailyReset), 1);
}

TEST_F(DailyGiftTest, DaysAreCalendarDaysNotTwentyFourHours) {
    // Fifteen minutes apart but across midnight, so both openings pay.
    clock.Set(Clock::FromUtc(2026, 3, 10, 23, 50));
    EXPECT_EQ(Open(), 1);
    clock.Set(Clock::FromUtc(2026, 3, 11, 0, 5));
    EXPECT_EQ(Open(), 2);
    // Missed days do not reset the week.
    clock.Set(Clock::FromUtc(2026, 3, 20, 12, 0));
    EXPECT_EQ(Open(), 3);
    // The same date a year later is another day.
    clock.Set(Clock::FromUtc(2027, 3, 20, 12, 0));
    EXPECT_EQ(Open(), 4);
}

TEST_F(DailyGiftTest, AClockSetBackPaysNothingUntilANewDayComes) {
    EXPECT_EQ(Open(), 1);
    clock.AdvanceDays(-1);
    EXPECT_EQ(Open(), 0);
    EXPECT_FALSE(gift->CanWatchVideo());
    EXPECT_FALSE(gift->GetGiftByVideos());
    clock.AdvanceDays(1);  // back to the day already paid
    EXPECT_EQ(Open(), 0);
    clock.AdvanceDays(1);
    EXPECT_EQ(Open(), 2);
    // The world starts with 100 coins; days 1 and 2 add 20 and 40, and the two openings on the
    // wrong dates add nothing.
    EXPECT_EQ(world.Coins(), 100 + 20 + 40);
}

TEST_F(DailyGiftTest, AVideoPaysTodaysGiftOnceMore) {
    EXPECT_EQ(Open(), 1);
    clock.AdvanceDays(1);
    EXPECT_EQ(Open(), 2);
    ASSERT_TRUE(gift->CanWatchVideo());
    EXPECT_TRUE(gift->GetGiftByVideos());
    EXPECT_FALSE(gift->GetGiftByVideos()) << "a second callback";
    EXPECT_EQ(world.Coins(), 100 + 20 + 40 + 40);
    EXPECT_EQ(gift->dailygift(), 2);
    // Reopened the same day: the video is spent.
    EXPECT_EQ(Open(), 0);
    EXPECT_FALSE(gift->CanWatchVideo());
}

TEST_F(DailyGiftTest, AKillRightAfterAPaymentCannotPayAgain) {
    EXPECT_EQ(Open(), 1);
    // The gift goes before the restart because it was built on the services of the world being
    // restarted.
    gift.reset();
    world.Restart();
    EXPECT_EQ(Open(), 0);
    EXPECT_EQ(world.Coins(), 120);
    EXPECT_TRUE(gift->GetGiftByVideos());
    gift.reset();
    world.Restart();
    EXPECT_EQ(Open(), 0);
    EXPECT_FALSE(gift->GetGiftByVideos());
    EXPECT_EQ(world.Coins(), 140);
}

TEST_F(DailyGiftTest, AStoredCycleOutsideTheWeekIsBounded) {
    // Below the week it starts; above it, a full week starts again.
    for (int stored : {-4, 12}) {
        // The clock stands still in this loop, so the payment of the first round has to be wiped
        // or the second would find today already paid.
        world.store->DeleteAll();
        world.store->SetInt(pref::dailygift, stored);
        EXPECT_EQ(Open(), 1) << stored;
        EXPECT_EQ(world.store->GetInt(pref::dailygift), 1) << stored;
    }
}

TEST_F(DailyGiftTest, APaymentThatCannotBeSavedIsNotMade) {
    *world.diskFull = true;
    EXPECT_EQ(Open(), 0);
    // The day stays due after the failed save, so the next opening pays day 1 and does not skip to
    // day 2.
    EXPECT_TRUE(gift->IsNewDay());
    *world.diskFull = false;
    EXPECT_EQ(Open(), 1);
}

}  // namespace
}  // namespace crumb
