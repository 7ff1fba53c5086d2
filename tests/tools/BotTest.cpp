#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "tests/board/BoardPicture.h"
#include "tools/play/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crumb {
namespace {

BoardLevel ShippedLevel(int number) {
    SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    LevelLoader loader;
    loader.level = number;
    EXPECT_TRUE(loader.LoadLevel(false)) << loader.LastError();
    return FromLoader(loader);
}

bool SameSwaps(const GameResult& a, const GameResult& b) {
    return std::equal(a.swaps.begin(), a.swaps.end(), b.swaps.begin(), b.swaps.end(),
                      [](const PlayedSwap& x, const PlayedSwap& y) {
                          return x.accepted == y.accepted && x.swap.row == y.swap.row &&
                                 x.swap.column == y.swap.column && x.swap.dRow == y.swap.dRow &&
                                 x.swap.dColumn == y.swap.dColumn;
                      });
}

// A few games of a shipped 25-move level with each policy: every game ends in
// a win or a loss, every swap the bot tries is one the board takes, and the
// same seed plays the same game again.
TEST(Bot, PlaysEveryGameToItsEndAndReplaysItFromTheSeed) {
    const BoardLevel level = ShippedLevel(10);
    for (const BotPolicy policy : {BotPolicy::Random, BotPolicy::Greedy}) {
        for (std::uint64_t seed = 21; seed < 24; ++seed) {
            const GameResult game = PlayGame(level, seed, policy);
            SCOPED_TRACE(std::string(PolicyName(policy)) + " seed " + std::to_string(seed));
            EXPECT_FALSE(game.stuck) << game.why;
            EXPECT_GE(game.movesUsed, 1);
            EXPECT_LE(game.movesUsed, 25);
            // This level has no gingerbread: it is lost only with every move spent.
            if (game.won) {
                EXPECT_GT(game.score, 0);
            } else {
                EXPECT_EQ(game.movesUsed, 25);
            }
            EXPECT_TRUE(std::all_of(game.swaps.begin(), game.swaps.end(), [](const PlayedSwap& s) { return s.accepted; }));

            const GameResult again = PlayGame(level, seed, policy);
            EXPECT_EQ(again.score, game.score);
            EXPECT_EQ(again.won, game.won);
            EXPECT_EQ(again.ticks, game.ticks);
            EXPECT_TRUE(SameSwaps(again, game));
        }
    }
    const BotReport report = PlayGames(level, 3, 21, BotPolicy::Greedy);
    EXPECT_EQ(report.games, 3);
    EXPECT_TRUE(report.stuck.empty());
    EXPECT_GT(report.meanScore, 0.0);
}

// Greedy opens with the swap that lines up five; random may not.
TEST(Bot, GreedyTakesTheSwapLiningUpTheMost) {
    const BoardLevel level = test::LevelFromPicture({
        "bbgbb",
        "gobog",
        "ogogo",
    });
    const GameResult game = PlayGame(level, 3, BotPolicy::Greedy);
    ASSERT_FALSE(game.swaps.empty());
    const SwapOption first = game.swaps.front().swap;
    EXPECT_EQ(first.linedUp, 5);
    EXPECT_EQ(std::pair(first.row, first.column), std::pair(0, 2));
    EXPECT_EQ(std::pair(first.dRow, first.dColumn), std::pair(1, 0));
}

// A board on which no swap can ever make a line ends as stuck, with its seed,
// instead of spinning.
TEST(Bot, ADeadBoardIsReportedAsStuckWithItsSeed) {
    const BoardLevel level = test::LevelFromPicture({"bg", "gb"});
    const BotReport report = PlayGames(level, 2, 40, BotPolicy::Random);
    ASSERT_EQ(report.stuck.size(), 2u);
    EXPECT_EQ(report.stuck[0].seed, 40u);
    EXPECT_EQ(report.stuck[1].seed, 41u);
    EXPECT_NE(report.stuck[0].why.find("no swap"), std::string::npos);
    EXPECT_EQ(report.wins, 0);
}

}  // namespace
}  // namespace crumb
