/*
 * Feeds finished level results to ProgressResults and checks what reaches the local store and what
 * goes out to the online services. Tests that need a store build it in a temporary directory, seed
 * it, then read it back after OnLevelFinished or Use. A recording fake stands in for the online
 * side, so each outgoing call can be compared as one line of text. The last two tests cover
 * running with no store at all and spending booster stock.
 */
#include "tests/progress/ProgressTesting.h"

#include "app/ProgressResults.h"
#include "model/Settings.h"
#include "progress/GameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crumb::test {
namespace {

// One object implements all three online interfaces, which is why its address is passed three
// times to ProgressResults. Calls are kept as space-separated text, so comparing a whole vector
// checks the arguments and the number of calls together.
struct Online : ScoreServer, SocialLogin, GameServices {
    bool loggedIn = true;
    std::vector<std::string> posts, reports;
    void PostScoreStar(const std::string& id, int level, int score, int star) override {
        posts.push_back(id + " " + std::to_string(level) + " " + std::to_string(score) + " " + std::to_string(star));
    }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return "fb42"; }
    void ReportScore(const std::string& id, long value) override { reports.push_back(id + " " + std::to_string(value)); }
};

LevelResult Won(int level, int score, int star, bool isNewStar, int coins) {
    LevelResult result;
    result.level = level;
    result.won = true;
    result.score = score;
    result.star = star;
    result.isNewStar = isNewStar;
    result.bonusCoins = coins;
    return result;
}

TEST(ProgressResults, AWinStoresStarsCoinsAndTheOpenedLevelAndIsPosted) {
    struct Case {
        const char* name;
        int level, opened, starsBefore, score, star;
        bool isNewStar;
        int coins, openedAfter;
    };
    // The opened level moves on only when the level won is the furthest one: winning 5 with 5
    // opened gives 6, but with 6 or 9 opened nothing changes. Level 100 stays at 100 because the
    // results are built with 100 as their first setting.
    const Case cases[] = {
        {"first win, below one star", 5, 5, 0, 99, 0, true, 0, 6},
        {"first win with stars after one without", 5, 6, 0, 150, 1, true, 10, 6},
        {"replay of a level with stars", 5, 9, 1, 350, 3, false, 0, 9},
        {"the last level", 100, 100, 0, 100, 1, true, 10, 100},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps stars, coins and the opened level from leaking into
        // the next one.
        testing::TempDir dir;
        GameData data(dir.Path(), Settings::FromText("{}", "test"));
        data.SaveOpendedLevel(c.opened);
        if (c.starsBefore > 0) data.SaveLevelStatistics(c.level, 1, c.starsBefore);
        const int coinsBefore = data.GetPlayerCoin();
        Online online;
        ProgressResults results(&data, {100, "CgkIlocal000000001"}, {&online, &online, &online});
        EXPECT_EQ(results.StarsBefore(c.level), c.starsBefore) << c.name;
        results.OnLevelFinished(Won(c.level, c.score, c.star, c.isNewStar, c.coins));
        EXPECT_EQ(data.GetPlayerCoin() - coinsBefore, c.coins) << c.name;
        EXPECT_EQ(data.GetOpendedLevel(), c.openedAfter) << c.name;
        EXPECT_EQ(data.GetLevelStar(c.level), std::max(c.star, c.starsBefore)) << c.name;
        // The server hears the best so far; the leaderboard the opened level before this win.
        const std::string expectedPost = "fb42 " + std::to_string(c.level) + " " +
                                         std::to_string(std::max(c.score, c.starsBefore > 0 ? 1 : 0)) + " " +
                                         std::to_string(std::max(c.star, c.starsBefore));
        // In the first case the post is "fb42 5 99 0", while the report carries 5 even though the
        // store already holds 6.
        EXPECT_EQ(online.posts, std::vector<std::string>{expectedPost}) << c.name;
        EXPECT_EQ(online.reports, std::vector<std::string>{"CgkIlocal000000001 " + std::to_string(c.opened)})
            << c.name;
    }
}

TEST(ProgressResults, ALossStoresAndPostsNothing) {
    testing::TempDir dir;
    GameData data(dir.Path(), Settings::FromText("{}", "test"));
    data.SaveOpendedLevel(5);
    const int coinsBefore = data.GetPlayerCoin();
    Online online;
    ProgressResults results(&data, {}, {&online, &online, &online});
    // Score, new star and coins are all filled in as for a win, so the won flag alone must stop
    // them from being stored.
    LevelResult lost = Won(5, 500, 0, true, 30);
    lost.won = false;
    results.OnLevelFinished(lost);
    EXPECT_EQ(data.GetOpendedLevel(), 5);
    EXPECT_EQ(data.GetPlayerCoin(), coinsBefore);
    EXPECT_EQ(data.GetLevelScore(5), 0);
    EXPECT_TRUE(online.posts.empty());
    EXPECT_TRUE(online.reports.empty());
}

TEST(ProgressResults, WithoutAStoreNothingIsKeptAndALoggedOutPlayerIsNotPosted) {
    GameData* const saved = GameData::instance;
    // The global store is cleared as well as the constructor argument, so none can be reached
    // either way. It is shared by the whole process and must be put back before the test ends.
    GameData::instance = nullptr;
    Online online;
    online.loggedIn = false;
    ProgressResults results(nullptr, {}, {&online, &online, &online});
    results.OnLevelFinished(Won(3, 250, 2, true, 20));
    EXPECT_EQ(results.Amount(BOOSTER_TYPE::SINGLE_BREAKER), 0);
    EXPECT_FALSE(results.Use(BOOSTER_TYPE::SINGLE_BREAKER));
    GameData::instance = saved;
    EXPECT_TRUE(online.posts.empty());
    EXPECT_TRUE(online.reports.empty()) << "no opened level to report";
}

TEST(ProgressResults, StocksAreTakenOneAtATimeAndNeverBelowZero) {
    testing::TempDir dir;
    GameData data(dir.Path(), Settings::FromText("{}", "test"));
    // With a stock of one, the first Use succeeds and the second must refuse, leaving zero.
    data.SaveBooster(BOOSTER_TYPE::ROW_BREAKER, 1);
    ProgressResults results(&data, {});
    EXPECT_EQ(results.Amount(BOOSTER_TYPE::ROW_BREAKER), 1);
    EXPECT_TRUE(results.Use(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_FALSE(results.Use(BOOSTER_TYPE::ROW_BREAKER));
    EXPECT_EQ(data.GetRowBreaker(), 0);
}

}  // namespace
}  // namespace crumb::test
