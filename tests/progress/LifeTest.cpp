/*
 * Drives the life bar through map openings, frames, pauses and restarts under a fake clock, and
 * checks the lives, the countdown and the text shown. A typical test stores what an earlier run
 * left, opens the map and runs a frame: that first frame credits the time since the stored exit,
 * later frames count down by the time passed to them. The bar works on the shared Configure, so
 * the results are read there, while the texts come from the bar.
 */
#include "progress/Life.h"

#include "progress/Lives.h"
#include "tests/progress/LivesTesting.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

using testing::LivesFixture;

class LifeTest : public LivesFixture {};

TEST_F(LifeTest, FirstStartFillsTheLivesAndWritesThemAtOnce) {
    Life& life = OpenMap();

    EXPECT_EQ(configure.life, 5);
    EXPECT_EQ(life.timerText, "5/5");
    // Written to the file, not only to memory: a crash now keeps the lives.
    Preferences reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetInt("string_life", -1), 5);

    life.Frame(1.0f / 60);
    EXPECT_EQ(life.lifeText, "5");
    EXPECT_EQ(life.timerText, "5/5");
    EXPECT_FALSE(life.runTimer);
}

// The map opens after a time away; one frame credits it. 30 minutes a life.
struct Away {
    const char* name;
    int life;
    float timer;
    int secondsAway;
    int lifeAfter;
    float timerAfter;
    const char* timerText;
};

class LifeAwayTest : public LivesFixture, public ::testing::WithParamInterface<Away> {};

TEST_P(LifeAwayTest, CreditsTheTimeAwayOnTheFirstFrame) {
    const Away& c = GetParam();
    Stored(c.life, c.timer, SecondsAgo(c.secondsAway));
    Life& life = OpenMap();

    // A frame of zero length takes nothing off the countdown itself, so the numbers below come
    // from the time away alone.
    life.Frame(0.0f);

    EXPECT_EQ(configure.life, c.lifeAfter);
    EXPECT_FLOAT_EQ(configure.timer, c.timerAfter);
    EXPECT_EQ(life.timerText, c.timerText);
    // The countdown runs only while lives are missing.
    EXPECT_EQ(life.runTimer, c.lifeAfter < 5);
}

// In "CountdownEndsOneLife" the 700 s away first use up the 100 s left, which grants the fourth
// life. The other 600 s come off the next 1800 s, so 1200 s remain and the bar shows 20:00.
INSTANTIATE_TEST_SUITE_P(
    Lives, LifeAwayTest,
    ::testing::Values(
        Away{"CountdownGoesOn", 3, 100, 40, 3, 60, "01:00"},
        Away{"CountdownEndsOneLife", 3, 100, 700, 4, 1200, "20:00"},
        // The first life comes after the 100 s left, the second 30 minutes
        // later; 30 s of the next countdown are already spent.
        Away{"TwoLivesAcrossAFullCountdown", 1, 100, 100 + 1800 + 30, 3, 1770, "29:30"},
        Away{"EndsExactlyOnTheCountdown", 4, 100, 100, 5, 0, "5/5"},
        Away{"LongerThanAllMissingLives", 2, 600, 3 * 1800 + 1, 5, 0, "5/5"},
        Away{"DaysAwayFromEmpty", 0, 0, 5 * 86400, 5, 0, "5/5"},
        // The last life needs only the 600 s left plus 2 x 30 minutes, so this
        // fills the lives although it is less than 3 x 30 minutes.
        Away{"FullBeforeTheStrictLimit", 2, 600, 600 + 2 * 1800 + 5, 5, 0, "5/5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifeTest, CountsDownFrameByFrameAndGrantsTheLifeOnTime) {
    Stored(4, 2.0f, Now());
    Life& life = OpenMap();
    // 50 frames take about 0.83 s off the 2 s. The 1.17 s left show as 00:01 because fractions of
    // a second are cut, not rounded.
    for (int frame = 0; frame < 50; ++frame) life.Frame(1.0f / 60);
    EXPECT_EQ(configure.life, 4);
    EXPECT_EQ(life.timerText, "00:01");

    // After 130 frames about 2.17 s have passed, more than the countdown had. With the set full,
    // the timer must be exactly zero and not keep the overshoot.
    for (int frame = 0; frame < 80; ++frame) life.Frame(1.0f / 60);
    EXPECT_EQ(configure.life, 5);
    EXPECT_EQ(configure.timer, 0.0f);
    EXPECT_EQ(life.timerText, "5/5");
    EXPECT_FALSE(life.runTimer);
}

// The recovery time picks the format, not the time left: 59 s of a two-hour recovery still read
// 00:00:59. Fractions are dropped, so 1799.5 s give 29:59, and a negative timer shows as zero.
TEST(LifeCountdownText, ShowsHoursOnlyWhenALifeTakesAnHourOrMore) {
    struct Case {
        float timer;
        float recovery;
        const char* text;
    };
    const Case cases[] = {
        {4 * 60 + 7.9f, 1800, "04:07"},
        {0.4f, 1800, "00:00"},
        {1799.5f, 1800, "29:59"},
        {3600 + 4 * 60 + 7, 3600, "01:04:07"},
        {59, 2 * 3600, "00:00:59"},
        {10 * 3600 + 1, 12 * 3600, "10:00:01"},
        {-3, 1800, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Life::CountdownText(c.timer, c.recovery), c.text) << c.timer << " of " << c.recovery;
}

TEST_F(LifeTest, RecoveryOfAnHourShowsTheHoursOnTheBar) {
    configure.lifeRecoveryHour = 1;
    configure.lifeRecoveryMinute = 0;
    Stored(2, 3000, SecondsAgo(0));
    Life& life = OpenMap();
    life.Frame(0.0f);
    EXPECT_EQ(life.timerText, "00:50:00");
}

TEST_F(LifeTest, AddAndReduceStayWithinZeroAndTheMaximum) {
    Stored(4, 100, Now());
    Life& life = OpenMap();

    life.AddLife(10);
    EXPECT_EQ(configure.life, 5);
    EXPECT_EQ(life.lifeText, "5");

    // Seven reductions from 5 would end at -2, so this checks the stop at zero.
    for (int i = 0; i < 7; ++i) life.ReduceLife();
    EXPECT_EQ(configure.life, 0);
    EXPECT_EQ(life.lifeText, "0");
    EXPECT_EQ(configure.exitDateTime, Now());
}

TEST_F(LifeTest, ReducingAFullSetStartsAFreshCountdown) {
    Life& life = OpenMap();
    life.Frame(1.0f / 60);
    // The three hours pass with a full set and must not count towards a life lost afterwards. If
    // they did, the fifth life would be back on the next frame.
    clock.AdvanceHours(3);

    life.ReduceLife();
    life.Frame(1.0f / 60);

    EXPECT_EQ(configure.life, 4);
    EXPECT_TRUE(life.runTimer);
    EXPECT_NEAR(configure.timer, kThirtyMinutes, 0.1);
    EXPECT_EQ(life.timerText, "29:59");
}

TEST_F(LifeTest, ClockSetBackwardsCreditsNothingAndKeepsTheTimer) {
    Stored(3, 500, Now());
    // The stored exit time now lies two hours ahead of the clock.
    clock.AdvanceHours(-2);
    LogLines log;
    Life& life = OpenMap();

    life.Frame(0.0f);

    EXPECT_EQ(configure.life, 3);
    EXPECT_FLOAT_EQ(configure.timer, 500);
    EXPECT_NE(log.Text().find("no time credited"), std::string::npos);
    // A negative step of time (a frame never has one, a caller might) does
    // not wind the countdown back up either.
    life.CalculateTimer(-100);
    EXPECT_FLOAT_EQ(configure.timer, 500);
    EXPECT_GE(configure.timer, 0.0f);
}

TEST_F(LifeTest, UnreadableExitTimeCountsFromNowWithOneLogLine) {
    Stored(3, 500, "yesterday at noon");
    LogLines log;
    Life& life = OpenMap();

    life.Frame(0.0f);
    // The first frame replaces the unreadable exit time with the present one, so this frame just
    // counts its own second: 500 - 1 = 499. It must not report the bad date again.
    life.Frame(1.0f);

    EXPECT_EQ(configure.life, 3);
    EXPECT_FLOAT_EQ(configure.timer, 499);
    EXPECT_EQ(configure.exitDateTime, Now());
    const std::string text = log.Text();
    const auto first = text.find("is not a date");
    ASSERT_NE(first, std::string::npos);
    // The search restarts one character after the first hit, so a second log line would be found.
    EXPECT_EQ(text.find("is not a date", first + 1), std::string::npos);
}

TEST_F(LifeTest, TimeInALevelIsCreditedWhenTheMapOpensAgain) {
    Stored(3, 100, Now());
    OpenMap().Frame(0.0f);
    CloseMap();
    EXPECT_EQ(configure.exitDateTime, Now());

    // 100 s of the level end the running countdown and grant a life. The other 300 s come off the
    // next one: 1800 - 300 = 1500.
    clock.AdvanceSeconds(400);  // a level
    Life& life = OpenMap();
    life.Frame(0.0f);

    EXPECT_EQ(configure.life, 4);
    EXPECT_FLOAT_EQ(configure.timer, 1500);
}

TEST_F(LifeTest, ClosingTheMapKeepsTheStoreCurrentForALaterRun) {
    Stored(3, 100, Now());
    Life& life = OpenMap();
    life.Frame(0.0f);
    life.AddLife(5);  // the refill popup
    life.Frame(0.0f);
    CloseMap();

    // Restarting drops everything in memory, so five lives can come only from the file. Had it
    // still held 3 lives with 100 s left, the 10 s below would grant none.
    Restart();
    clock.AdvanceSeconds(10);
    OpenMap().Frame(0.0f);
    EXPECT_EQ(configure.life, 5);
}

TEST_F(LifeTest, BackgroundAndReturnCreditTheTimeAway) {
    Stored(3, 100, Now());
    Life& life = OpenMap();
    life.Frame(0.0f);
    clock.AdvanceSeconds(30);
    life.Frame(30.0f);  // the bar counted up to now

    Life::OnApplicationPause(scene);
    // 70 s of the countdown were left at the pause. They grant the fourth life, and the remaining
    // 930 s come off the next countdown, leaving 870 s.
    clock.AdvanceSeconds(1000);
    Life::OnApplicationResume(scene);
    EXPECT_FALSE(life.runTimer);
    life.Frame(0.0f);

    EXPECT_EQ(configure.life, 4);
    EXPECT_FLOAT_EQ(configure.timer, 1800 - (1000 - 70));
    EXPECT_TRUE(life.runTimer);
}

TEST_F(LifeTest, QuitLogsTheStateAndANewRunContinuesFromIt) {
    Stored(2, 250, Now());
    Life& life = OpenMap();
    life.Frame(0.0f);
    LogLines log;

    Life::OnApplicationQuit(scene);

    EXPECT_NE(log.Text().find("Configure: On application quit / Exit date time: 12/23/2026 10:00:00 / "
                              "Life: 2 / Timer: 250"),
              std::string::npos)
        << log.Text();
    Restart();
    // The 250 s left from the last run end first and grant the third life, then 50 s come off the
    // next 1800 s.
    clock.AdvanceSeconds(300);
    OpenMap().Frame(0.0f);
    EXPECT_EQ(configure.life, 3);
    EXPECT_FLOAT_EQ(configure.timer, 1750);
}

}  // namespace
}  // namespace crumb
