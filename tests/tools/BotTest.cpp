#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "tests/board/BoardPicture.h"
#include "tests/tools/ShippedLevel.h"
#include "tools/play/Bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace crumb {
namespace {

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

// A board on which no swap can ever make a line is recoloured until the
// board gives up, and then the level ends as lost: the bot neither spins nor
// finds it stuck.
TEST(Bot, ADeadBoardEndsAsALoss) {
    const BoardLevel level = test::LevelFromPicture({"bg", "gb"});
    const BotReport report = PlayGames(level, 2, 40, BotPolicy::Random);
    EXPECT_TRUE(report.stuck.empty());
    EXPECT_EQ(report.games, 2);
    EXPECT_EQ(report.wins, 0);
}

// The board as the session shows it at every tick of a game's first few
// swaps (or to its end): the swaps are picked by the turn, so a game that
// went any other way soon picks others.
std::vector<std::string> TickByTick(BoardSession& session, const BoardLevel& level, std::uint64_t seed) {
    constexpr int kSwaps = 6;
    constexpr int kMostTicks = 2400;
    session.Start(level, seed);
    std::vector<std::string> ticks;
    for (int swaps = 0; swaps < kSwaps && !session.Ended() && static_cast<int>(ticks.size()) < kMostTicks;) {
        ticks.push_back(session.Dump().dump());
        const std::vector<SwapOption> options = session.SwapOptions();
        if (options.empty()) {
            session.RunFor(1.0 / 60);
            continue;
        }
        const SwapOption& o = options[static_cast<std::size_t>(swaps * 7) % options.size()];
        session.Swap(o.row, o.column, o.row + o.dRow, o.column + o.dColumn);
        ++swaps;
    }
    ticks.push_back(session.Dump().dump());
    return ticks;
}

// A session plays one game after another on the storage the last board left;
// each game must be the one a fresh session plays, tick by tick: after a
// larger board, a smaller one, the board with every obstacle and holes, and
// the same level again.
TEST(Bot, AReusedSessionPlaysEachGameAsAFreshOne) {
    const BoardLevel level10 = ShippedLevel(10);
    const BoardLevel everyKind = ShippedLevel(999);
    const BoardLevel holes = test::LevelFromPicture({
        "..#..",
        "..:..",
        ".....",
        "m...m",
    });
    const struct {
        const BoardLevel* level;
        std::uint64_t seed;
    } games[] = {{&everyKind, 5}, {&level10, 1}, {&holes, 9}, {&everyKind, 6}, {&level10, 2}, {&level10, 3}};
    BoardSession reused;
    for (const auto& game : games) {
        SCOPED_TRACE("level " + std::to_string(game.level->level) + " seed " + std::to_string(game.seed));
        BoardSession fresh;
        const std::vector<std::string> expected = TickByTick(fresh, *game.level, game.seed);
        const std::vector<std::string> played = TickByTick(reused, *game.level, game.seed);
        ASSERT_EQ(played.size(), expected.size());
        for (std::size_t tick = 0; tick < expected.size(); ++tick) ASSERT_EQ(played[tick], expected[tick]) << "at " << tick;
    }
}

// A run of games keeps one session; each game is the one its seed plays alone.
TEST(Bot, ARunOfGamesPlaysEachAsItsSeedAlone) {
    const BoardLevel level = ShippedLevel(999);
    for (const BotPolicy policy : {BotPolicy::Random, BotPolicy::Greedy}) {
        std::vector<GameResult> run;
        PlayGames(level, 4, 70, policy, {}, [&](const GameResult& game) { run.push_back(game); });
        ASSERT_EQ(run.size(), 4u);
        for (const GameResult& game : run) {
            SCOPED_TRACE(std::string(PolicyName(policy)) + " seed " + std::to_string(game.seed));
            const GameResult alone = PlayGame(level, game.seed, policy);
            EXPECT_EQ(game.score, alone.score);
            EXPECT_EQ(game.won, alone.won);
            EXPECT_EQ(game.ticks, alone.ticks);
            EXPECT_TRUE(SameSwaps(game, alone));
        }
    }
}

// The lookahead player tries its candidates on copies of the board that deal
// unknown pieces of their own: it wins a hard level far more often than the
// greedy player, and its game is still fixed by the seed.
TEST(Bot, LookaheadWinsAHardLevelFarMoreOftenThanGreedyAndReplaysFromItsSeed) {
    const BoardLevel level = ShippedLevel(24);
    constexpr int kGames = 12;
    const BotReport greedy = PlayGames(level, kGames, 300, BotPolicy::Greedy);
    std::vector<GameResult> run;
    const BotReport lookahead =
        PlayGames(level, kGames, 300, BotPolicy::Lookahead, {}, [&](const GameResult& game) { run.push_back(game); });
    EXPECT_TRUE(lookahead.stuck.empty());
    EXPECT_GE(lookahead.wins, greedy.wins + kGames / 3) << "greedy won " << greedy.wins;

    const GameResult alone = PlayGame(level, run[2].seed, BotPolicy::Lookahead);
    EXPECT_EQ(alone.score, run[2].score);
    EXPECT_TRUE(SameSwaps(alone, run[2]));
}

}  // namespace
}  // namespace crumb
