/*
 * Checks the rules of the daily reward without any popup: which tile pays, how long the wait is,
 * and what survives closing, a kill, a changed clock or a full disk. Opening builds a new manager
 * from the saved preferences, and closing or dropping it leaves the world and its store for the
 * next one. Time passes when a test moves the wall clock, and an open manager takes that in
 * through Frame.
 */
#include "daily/DailyRewardManager.h"

#include "daily/DailyTime.h"
#include "progress/PreferenceKeys.h"
#include "tests/daily/DailyTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

namespace crumb {
namespace {

using ::testing::ElementsAre;
using Colour = DailyRewardManager::TileColour;
using Clock = FakeWallClock;
constexpr float kDay = 86400.0f;

class DailyRewardTest : public ::testing::Test {
protected:
    // The popup opens.
    DailyRewardManager& Open() {
        // The new manager is built from the store before the old one is dropped, and the old one
        // gets no Close call, so it has no chance to overwrite preferences a test has just set.
        reward = std::make_unique<DailyRewardManager>(std::vector<int>{20, 30, 50}, world.Services());
        return *reward;
    }
    // The popup closes.
    void Close() {
        reward->Close();
        reward.reset();
    }
    // The game is killed with the popup open, and started again.
    void KillAndRestart() {
        // Dropped without Close, so whatever is still there after the restart was saved earlier,
        // at the claim itself.
        reward.reset();
        world.Restart();
    }

    testing::LogLines log;
    Clock clock{Clock::FromUtc(2026, 3, 10, 10, 0)};
    testing::DailyWorld world{clock};
    std::unique_ptr<DailyRewardManager> reward;
};

TEST_F(DailyRewardTest, ANewPlayerCanClaimTheFirstTileAtOnce) {
    Open();
    EXPECT_TRUE(reward->CanClaim());
    EXPECT_EQ(reward->dailyRewardTimer(), 0.0f);
    EXPECT_THAT(reward->UpdateTiles(), ElementsAre(Colour::Yellow, Colour::White, Colour::White));
    EXPECT_EQ(reward->TimerText(), "");
    // Opening alone already writes the index, even for a new player.
    EXPECT_TRUE(world.store->HasKey(pref::string_daily_reward));
}

TEST_F(DailyRewardTest, AClaimPaysItsTileAndStartsTheDay) {
    Open();
    ASSERT_TRUE(reward->OnDailyRewardReceive());
    EXPECT_EQ(world.Coins(), 120);
    EXPECT_FALSE(reward->OnDailyRewardReceive()) << "a second press";
    EXPECT_EQ(world.Coins(), 120);
    EXPECT_EQ(reward->dailyRewardTimer(), kDay);
    EXPECT_EQ(reward->TimerText(), "24:00:00");
    EXPECT_THAT(reward->UpdateTiles(), ElementsAre(Colour::Green, Colour::White, Colour::White));

    // 86400 - 3661 leaves 82739 seconds, which reads 22:58:59.
    clock.AdvanceSeconds(3600 + 61);
    reward->Frame();
    EXPECT_EQ(reward->TimerText(), "22:58:59");
}

TEST_F(DailyRewardTest, TheCountdownRunsWhileThePopupIsClosed) {
    struct Case {
        int hoursAway;
        bool ready;
        float left;
    };
    const Case cases[] = {{23, false, 3600.0f}, {24, true, 0.0f}, {25, true, 0.0f}, {24 * 400, true, 0.0f}};
    for (const auto& c : cases) {
        // Clearing the store makes each case start as a new player. The clock is not reset and
        // simply runs on.
        world.store->DeleteAll();
        Open().OnDailyRewardReceive();
        Close();
        clock.AdvanceHours(c.hoursAway);
        Open();
        EXPECT_EQ(reward->CanClaim(), c.ready) << c.hoursAway;
        EXPECT_EQ(reward->dailyRewardTimer(), c.left) << c.hoursAway;
        Close();
    }
}

TEST_F(DailyRewardTest, AKillRightAfterAClaimCannotClaimAgain) {
    Open().OnDailyRewardReceive();
    KillAndRestart();
    Open();
    EXPECT_FALSE(reward->CanClaim());
    EXPECT_FALSE(reward->OnDailyRewardReceive());
    EXPECT_EQ(world.Coins(), 120);
    // The index moved on with the payment, so the next claim would be the second tile.
    EXPECT_EQ(reward->dailyRewardIndex(), 1);
}

TEST_F(DailyRewardTest, AfterTheLastTileEveryClaimPaysTheLastTileAgain) {
    // The index stops at the last of the three tiles, so 50 repeats. Yellow marks the tile that
    // can be claimed and green the one just paid; earlier tiles go back to white.
    const int paid[] = {20, 30, 50, 50, 50};
    int coins = world.Coins();
    for (int claim = 0; claim < 5; ++claim) {
        Open();
        ASSERT_TRUE(reward->OnDailyRewardReceive()) << claim;
        coins += paid[claim];
        EXPECT_EQ(world.Coins(), coins) << claim;
        Close();
        clock.AdvanceHours(24);
    }
    Open();
    EXPECT_THAT(reward->UpdateTiles(), ElementsAre(Colour::White, Colour::White, Colour::Yellow));
    reward->OnDailyRewardReceive();
    EXPECT_THAT(reward->UpdateTiles(), ElementsAre(Colour::White, Colour::White, Colour::Green));
}

TEST_F(DailyRewardTest, AClockSetBackGivesNoCreditAndForwardAgainGivesNoneTwice) {
    Open().OnDailyRewardReceive();
    Close();

    // Two days back: the wait is not shorter, and no more than a day either.
    clock.AdvanceDays(-2);
    Open();
    EXPECT_EQ(reward->dailyRewardTimer(), kDay);
    Close();
    // Forward to where it was: none of the time spent "in the past" counts.
    clock.AdvanceDays(2);
    Open();
    EXPECT_EQ(reward->dailyRewardTimer(), kDay);
    EXPECT_FALSE(reward->OnDailyRewardReceive());
    clock.AdvanceHours(24);
    reward->Frame();
    EXPECT_TRUE(reward->OnDailyRewardReceive());
    // The start of 100 plus the tiles of 20 and 30.
    EXPECT_EQ(world.Coins(), 150);
}

TEST_F(DailyRewardTest, ValuesReadFromThePreferencesAreBounded) {
    struct Case {
        int index;
        float timer;
        const char* exit;
        int nextTile;
        float left;
    };
    // Must outlive the cases, which keep bare pointers into it.
    const std::string now = DailyTime::InstantText(clock.Now());
    const Case cases[] = {
        {99, 5.0f, now.c_str(), 2, 5.0f},       // past the row: the last tile
        {-3, 1e9f, now.c_str(), 0, kDay},       // at most a day to wait
        {1, -50.0f, now.c_str(), 1, 0.0f},      // a wait below zero is ready
        {1, 600.0f, "not a date", 1, 600.0f},   // an unreadable instant counts from now
        {1, 600.0f, "01/01/0001 00:00:00", 1, 600.0f},
        {1, 600.0f, "03/10/2026 09:55:00", 1, 300.0f},  // the local form the lives timer writes
    };
    for (const auto& c : cases) {
        world.store->SetInt(pref::string_daily_reward, c.index);
        world.store->SetFloat(pref::string_daily_reward_timer, c.timer);
        world.store->SetString(pref::string_daily_reward_exit_time, c.exit);
        Open();
        EXPECT_EQ(reward->NextTile(), c.nextTile) << c.index;
        EXPECT_EQ(reward->dailyRewardTimer(), c.left) << c.exit;
    }
}

TEST_F(DailyRewardTest, AClaimThatCannotBeSavedIsNotMade) {
    Open();
    *world.diskFull = true;
    EXPECT_FALSE(reward->OnDailyRewardReceive());
    EXPECT_TRUE(reward->CanClaim());
    EXPECT_EQ(world.Coins(), 100);
    EXPECT_EQ(reward->dailyRewardIndex(), 0);
}

}  // namespace
}  // namespace crumb
