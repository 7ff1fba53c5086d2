#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "tools/play/Bot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crumb {
namespace {

// Fifty seeded games of every shipped level with each bot end in a win or a
// loss, never in a board that waits for nothing or a game that runs on; the
// debug level, which holds every kind of piece, gets more. The levels go in
// groups of five, one test each, so they run side by side. The lookahead bot
// plays here with a small plan (two candidates, one trial each, one move
// deep): the same snapshot and trial path as the full bot at a tenth of its
// cost. Under the sanitizers, which slow the board tenfold, it plays the
// first ten of each level's fifty seeds, so a group stays at a few seconds;
// an optimised build plays all fifty.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLookaheadGames = 10;
#else
constexpr int kLookaheadGames = 50;
#endif

class EveryShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryShippedLevel, EveryGameEndsInAWinOrALoss) {
    SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    BotLimits limits;
    limits.maxGameSeconds = 900.0;
    const std::int64_t maxTicks = static_cast<std::int64_t>(limits.maxGameSeconds) * 60;
    LookaheadPlan small;
    small.candidates = 2;
    small.rollouts = 1;
    small.depth = 1;
    const int group = GetParam();
    std::vector<int> numbers;
    for (int n = group * 5 + 1; n <= group * 5 + 5; ++n) numbers.push_back(n);
    if (group == 19) numbers.push_back(999);
    LevelLoader loader;
    int played = 0;
    for (const int n : numbers) {
        loader.level = n;
        if (!loader.LoadLevel(false)) continue;
        const BoardLevel level = FromLoader(loader);
        ++played;
        for (BotPolicy policy : {BotPolicy::Greedy, BotPolicy::Lookahead}) {
            const int games = (n == 999 ? 4 : 1) * (policy == BotPolicy::Greedy ? 50 : kLookaheadGames);
            int ended = 0;
            const auto check = [&](const GameResult& game) {
                if (game.stuck)
                    ADD_FAILURE() << "level " << n << " " << PolicyName(policy) << " seed " << game.seed
                                  << " stuck after " << game.movesUsed << " moves: " << game.why;
                else if (game.ticks > maxTicks)
                    ADD_FAILURE() << "level " << n << " seed " << game.seed << " ran " << game.ticks << " ticks";
                else ++ended;
                EXPECT_GT(game.movesUsed, 0) << "level " << n;
            };
            PlayGames(level, games, 1000 + static_cast<std::uint64_t>(n), policy, limits, check, small);
            EXPECT_EQ(ended, games) << "level " << n << " " << PolicyName(policy);
        }
    }
    EXPECT_GE(played, 5);
}

INSTANTIATE_TEST_SUITE_P(LevelsInFives, EveryShippedLevel, ::testing::Range(0, 20),
                         [](const auto& info) { return "Levels" + std::to_string(info.param * 5 + 1); });

// A board left with no move reshuffles itself a moment after it settles; the
// bot waits for that instead of calling the game stuck. These seeds of level
// 15 run into such a board (the games above do not meet them).
TEST(BotObstacleLevels, ADeadBoardIsReshuffledAndPlayGoesOn) {
    SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    LevelLoader loader;
    loader.level = 15;
    ASSERT_TRUE(loader.LoadLevel(false));
    const BoardLevel level = FromLoader(loader);
    for (std::uint64_t seed : {20261291u, 20261345u, 20261348u}) {
        const GameResult game = PlayGame(level, seed, BotPolicy::Greedy);
        EXPECT_FALSE(game.stuck) << "seed " << seed << ": " << game.why;
    }
}

}  // namespace
}  // namespace crumb
