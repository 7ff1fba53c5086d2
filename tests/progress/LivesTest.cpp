/*
 * Checks the rules for spending a life outside the map, where no life bar exists. The tests close
 * the map, let the clock run and spend a life directly on Configure and store. They then open the
 * map again, often after a restart, to see which part of the elapsed time is credited.
 */
#include "progress/Lives.h"

#include "tests/progress/LivesTesting.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

using testing::LivesFixture;

class LivesTest : public LivesFixture {};

TEST_F(LivesTest, ALevelStartsOnlyWithALifeLeft) {
    Stored(1, 100, Now());
    LoadLifeInfo(configure, *store);
    EXPECT_TRUE(CanStartLevel(configure));

    SpendLife(configure, *store, clock);
    EXPECT_EQ(configure.life, 0);
    EXPECT_FALSE(CanStartLevel(configure));

    // Spending with no life left keeps the count at zero.
    SpendLife(configure, *store, clock);
    EXPECT_EQ(configure.life, 0);
}

TEST_F(LivesTest, LosingWithFullLivesStartsTheCountdownAtTheLoss) {
    OpenMap().Frame(0.0f);
    CloseMap();
    clock.AdvanceSeconds(120);  // playing

    SpendLife(configure, *store, clock);
    // Only these 600 s count. The 120 s before the loss passed with a full set, when no countdown
    // was running.
    clock.AdvanceSeconds(600);  // the lose popup, then back to the map
    Life& life = OpenMap();
    life.Frame(0.0f);

    EXPECT_EQ(configure.life, 4);
    EXPECT_FLOAT_EQ(configure.timer, 1800 - 600);
    EXPECT_EQ(life.timerText, "20:00");
}

TEST_F(LivesTest, LosingWhileACountdownRunsKeepsCreditingTheLevelTime) {
    Stored(3, 100, Now());
    OpenMap().Frame(0.0f);
    CloseMap();
    clock.AdvanceSeconds(300);

    // Spending must leave the exit time alone while a countdown runs. Moved to the present, it
    // would lose the 300 s of the level and the life due in them.
    SpendLife(configure, *store, clock);
    OpenMap().Frame(0.0f);

    // 3 - 1 spent + 1 that fell due 100 s into the level.
    EXPECT_EQ(configure.life, 3);
    EXPECT_FLOAT_EQ(configure.timer, 1800 - 200);
}

TEST_F(LivesTest, ASpentLifeSurvivesQuittingRightAfterTheLoss) {
    OpenMap().Frame(0.0f);
    CloseMap();
    SpendLife(configure, *store, clock);

    Restart();  // killed without a quit event
    clock.AdvanceSeconds(60);
    OpenMap().Frame(0.0f);

    EXPECT_EQ(configure.life, 4);
    EXPECT_FLOAT_EQ(configure.timer, 1800 - 60);
}

TEST_F(LivesTest, BackgroundInALevelKeepsTheMomentTheMapWasLeft) {
    Stored(3, 100, Now());
    OpenMap().Frame(0.0f);
    CloseMap();
    clock.AdvanceSeconds(500);  // playing, then the phone rings

    Life::OnApplicationPause(scene);
    Restart();  // the system ends the game in the background
    // Time counts from the closing of the map, 600 s ago: 100 s grant a life and 500 s come off
    // the next countdown.
    clock.AdvanceSeconds(100);
    OpenMap().Frame(0.0f);

    EXPECT_EQ(configure.life, 4);
    EXPECT_FLOAT_EQ(configure.timer, 1800 - 500);
}

TEST_F(LivesTest, SavingBeforeTheLivesWereReadKeepsTheStoredOnes) {
    Stored(2, 700, SecondsAgo(100));
    // The new Configure holds defaults until the stored lives are loaded, and writing it out now
    // would overwrite them.
    Restart();

    // The game goes to the background on the splash screen.
    Life::OnApplicationPause(scene);

    Preferences reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetInt("string_life", -1), 2);
    EXPECT_FLOAT_EQ(reread.GetFloat("string_timer", -1), 700);
    EXPECT_EQ(reread.GetString("string_exit_date_time"), SecondsAgo(100));
}

TEST_F(LivesTest, StoredValuesOutsideTheRulesAreBroughtIntoRange) {
    Stored(9, -20, Now());
    LoadLifeInfo(configure, *store);
    EXPECT_EQ(configure.life, 5);
    EXPECT_EQ(configure.timer, 0.0f);
}

}  // namespace
}  // namespace crumb
