/*
 * Drives the daily prize wheel against a movable clock and a temporary game world. Opening builds
 * a manager over that world's store and progress, and a spin pays at once, before any close. Later
 * openings must find the spin again, even after a kill or with the clock set back.
 */
#include "daily/DailyWheelManager.h"

#include "tests/daily/DailyTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace crumb {
namespace {

using Clock = FakeWallClock;

class DailyWheelTest : public ::testing::Test {
protected:
    DailyWheelManager& Open() {
        wheel = std::make_unique<DailyWheelManager>(std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80}, world.Services());
        return *wheel;
    }
    void Close() {
        wheel->Close();
        wheel.reset();
    }

    testing::LogLines log;
    Clock clock{Clock::FromUtc(2026, 3, 10, 10, 0)};
    // The world keeps a pointer to the clock, and the wheel is built from the world's services.
    // Members are destroyed in reverse order, so the wheel goes first and the clock last.
    testing::DailyWorld world{clock};
    std::unique_ptr<DailyWheelManager> wheel;
};

TEST_F(DailyWheelTest, ASpinPaysTheSectorItStopsOn) {
    std::set<int> sectors, turns;
    for (int day = 0; day < 60; ++day) {
        const int before = world.Coins();
        Open();
        ASSERT_TRUE(wheel->CanSpin());
        EXPECT_EQ(wheel->TimerText(), "Next free turn: Ready");
        const auto spin = wheel->OnWheelGo();
        ASSERT_TRUE(spin);
        // Eight sectors of 45 degrees: sector k stops under the pointer after
        // k × 45 degrees and whole turns.
        EXPECT_EQ(spin->degrees, spin->sector * 45 + spin->turns * 360);
        EXPECT_EQ(wheel->SectorAt(spin->degrees), spin->sector);
        EXPECT_EQ(spin->coins, (spin->sector + 1) * 10);
        EXPECT_EQ(world.Coins(), before + spin->coins);
        EXPECT_GE(spin->seconds, 2.0f);
        EXPECT_LT(spin->seconds, 4.0f);
        sectors.insert(spin->sector);
        turns.insert(spin->turns);
        EXPECT_FALSE(wheel->OnWheelGo()) << "one free spin a day";
        EXPECT_EQ(wheel->TimerText(), "Next free turn: 24:00:00");
        Close();
        clock.AdvanceHours(24);
    }
    EXPECT_EQ(sectors.size(), 8u);
    EXPECT_THAT(turns, ::testing::ElementsAre(5, 6, 7, 8, 9));
}

TEST_F(DailyWheelTest, QuittingWhileTheWheelTurnsKeepsThePrize) {
    const auto spin = Open().OnWheelGo();
    ASSERT_TRUE(spin);
    // Killed during the spin's animation, before any close.
    wheel.reset();
    world.Restart();
    EXPECT_EQ(world.Coins(), 100 + spin->coins);
    Open();
    EXPECT_FALSE(wheel->CanSpin());
    EXPECT_FALSE(wheel->OnWheelGo());
}

TEST_F(DailyWheelTest, AClockSetBackGivesNoFreeSpin) {
    Open().OnWheelGo();
    Close();
    clock.AdvanceHours(-30);
    Open();
    EXPECT_FALSE(wheel->OnWheelGo());
    Close();
    // Counted from the spin, the clock now stands at -30 + 53 = 23 hours, so one hour, 3600
    // seconds, is left. The refused spin in between must not have restarted the wait.
    clock.AdvanceHours(30 + 23);
    Open();
    EXPECT_FALSE(wheel->CanSpin());
    EXPECT_EQ(wheel->dailyWheelTimer(), 3600.0f);
}

TEST_F(DailyWheelTest, APrizeThatCannotBeSavedIsNoSpin) {
    Open();
    *world.diskFull = true;
    EXPECT_FALSE(wheel->OnWheelGo());
    // The failed save must not use up the day's free turn.
    EXPECT_TRUE(wheel->CanSpin());
}

TEST_F(DailyWheelTest, SectorsUnderThePointer) {
    struct Case {
        float degrees;
        int sector;
    };
    // The angle goes to the nearest multiple of 45 and wraps after eight sectors: 22 stays on 0
    // and 23 goes to 1, 350 rounds to 360 and so to 0, and -45 comes round to 7.
    const Case cases[] = {{0, 0}, {45, 1}, {135 + 5 * 360, 3}, {315, 7}, {350, 0}, {-45, 7}, {22, 0}, {23, 1}};
    Open();
    for (const auto& c : cases) EXPECT_EQ(wheel->SectorAt(c.degrees), c.sector) << c.degrees;
}

}  // namespace
}  // namespace crumb
