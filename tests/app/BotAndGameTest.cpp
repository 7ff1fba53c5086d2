#include "tests/app/HeadlessGame.h"

#include "board/GameBoardSettings.h"
#include "engine/Random.h"
#include "level/LevelLoader.h"
#include "progress/GameData.h"
#include "tools/play/Bot.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

using BotAndGameTest = testing::HeadlessGameTest;

BoardLevel ShippedLevel(int number) {
    LevelLoader loader;
    loader.level = number;
    EXPECT_TRUE(loader.LoadLevel(false)) << loader.LastError();
    return FromLoader(loader);
}

// The bot's whole game, its end-of-level bonus included, played again swap by
// swap with the finger in the game as main() builds it (popups, sparkles, the
// services table): the same end, score and stars. Only the game draws
// cosmetic numbers, from a generator of their own, so the board's draws stay
// the bot's.
TEST_F(BotAndGameTest, TheBotsWholeGamePlayedInTheGameEndsTheSame) {
    constexpr std::uint64_t kSeed = 11;
    for (const int number : {1, 7, 12}) {
        SCOPED_TRACE("level " + std::to_string(number));
        const GameResult bot = PlayGame(ShippedLevel(number), kSeed, BotPolicy::Greedy);
        ASSERT_FALSE(bot.stuck) << bot.why;

        GameRandom().Seed(kSeed);
        GameRun run(backend, {}, std::nullopt, std::nullopt);
        // A player who has won these levels before plays them without the
        // tutorial, whose steps allow only the taught swaps.
        GameData::instance->SaveOpendedLevel(13);
        Game& game = run.game();
        run.Start({kPlaySceneName, number, std::nullopt, {}});
        HeadlessRunner runner(game, true);
        for (const PlayedSwap& played : bot.swaps) {
            ASSERT_TRUE(RunUntilIdle(game, runner)) << "the game did not wait for the bot's next swap";
            const SwapOption& s = played.swap;
            Swap(game, runner, s.row, s.column, s.row + s.dRow, s.column + s.dColumn);
        }
        const char* popup = bot.won ? "WinPopup(Clone)" : "LosePopup(Clone)";
        ASSERT_TRUE(runner.RunUntil([&] { return game.scene().Find(popup) != nullptr; }, 120.0)) << popup;
        const Board& board = *PlayBoardOf(game);
        EXPECT_EQ(board.score, bot.score);
        EXPECT_EQ(board.star, bot.stars);
    }
}

}  // namespace
}  // namespace crumb
