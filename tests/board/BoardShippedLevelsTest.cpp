#include "board/Board.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

// Every shipped level lays out, cleans its start of lines and hands the board
// to the player after the opening popup.
TEST(BoardShippedLevels, EveryLevelStartsCleanAndWaitsForThePlayer) {
    SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    LevelLoader loader;
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 999}) {
        loader.level = n;
        ASSERT_TRUE(loader.LoadLevel(false)) << n;
        Random random(static_cast<std::uint64_t>(n));
        Board board(FromLoader(loader), BoardSettings{}, random);
        board.Start();
        MatchTable table;
        board.GetMatches(FIND_DIRECTION::NONE, 3, table);
        EXPECT_TRUE(table.empty()) << "level " << n;
        board.RunUntilTick(121);
        EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP) << "level " << n;
        EXPECT_EQ(board.moveLeft, loader.moves) << "level " << n;
    }
}

}  // namespace
}  // namespace crumb
