#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "model/ItemRules.h"
#include "tools/play/Bot.h"

#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

bool HasObstacles(const BoardLevel& level) {
    for (ITEM_TYPE type : level.itemLayerData)
        if (IsMarshmallow(type) || IsChocolate(type) || IsRockCandy(type) || IsGingerbread(type) ||
            IsCollectible(type) || type == ITEM_TYPE::GINGERBREAD_RANDOM || type == ITEM_TYPE::ROCK_CANDY_RANDOM)
            return true;
    for (const BoardTarget& t : level.targets)
        if (t.type == TARGET_TYPE::MARSHMALLOW || t.type == TARGET_TYPE::COLLECTIBLE ||
            t.type == TARGET_TYPE::GINGERBREAD || t.type == TARGET_TYPE::CHOCOLATE || t.type == TARGET_TYPE::ROCK_CANDY)
            return true;
    return false;
}

// Seeded bot games on every level with obstacles (999 holds every kind) end in
// a win or a loss, never in a board that waits for nothing.
TEST(BotObstacleLevels, EveryGameEndsInAWinOrALoss) {
    SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    BotLimits limits;
    limits.maxGameSeconds = 900.0;
    const std::int64_t maxTicks = static_cast<std::int64_t>(limits.maxGameSeconds) * 60;
    LevelLoader loader;
    int obstacleLevels = 0;
    for (int n = 1; n <= 1000; ++n) {
        loader.level = n;
        if (n > 30 && n != 999) continue;
        if (!loader.LoadLevel(false)) continue;
        const BoardLevel level = FromLoader(loader);
        if (n != 999 && !HasObstacles(level)) continue;
        ++obstacleLevels;
        const int games = n == 999 ? 200 : 12;
        for (BotPolicy policy : {BotPolicy::Greedy, BotPolicy::Random}) {
            const BotReport report = PlayGames(level, games / 2, 1000 + static_cast<std::uint64_t>(n), policy, limits);
            for (const GameResult& game : report.stuck)
                ADD_FAILURE() << "level " << n << " " << PolicyName(policy) << " seed " << game.seed
                              << " stuck: " << game.why;
        }
        for (std::uint64_t seed = 0; seed < 3; ++seed) {
            const GameResult game = PlayGame(level, 5000 + seed, BotPolicy::Greedy, limits);
            EXPECT_FALSE(game.stuck) << "level " << n;
            EXPECT_LE(game.ticks, maxTicks) << "level " << n;
            EXPECT_GT(game.movesUsed, 0) << "level " << n;
        }
    }
    EXPECT_GT(obstacleLevels, 1);
}

// A board left with no move reshuffles itself a moment after it settles; the
// bot waits for that instead of calling the game stuck. These seeds of level
// 15 run into such a board (the level has no obstacles, so the test above
// does not play it).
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
