#include "tests/board/BoardPicture.h"
#include "tests/board/SearchLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace crumb::test {
namespace {

// A board of random cookies of `colors` colours, with holes, marshmallows and
// rainbows strewn over it by `seed`.
BoardLevel StrewnLevel(int rows, int cols, std::uint64_t seed, int colors = 3) {
    std::vector<std::string> picture(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), '.'));
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::string& line : picture)
        for (char& cell : line) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const auto draw = static_cast<int>((state >> 33) % 24);
            cell = draw == 0 ? '#' : draw == 1 ? 'm' : draw == 2 ? '@' : '.';
        }
    BoardLevel level = LevelFromPicture(picture);
    level.usingColors.clear();
    for (int c = 1; c <= colors; ++c) level.usingColors.push_back(c);
    level.cookieWeight.assign(static_cast<std::size_t>(colors), 1);
    return level;
}

// Three colours make runs of every length. The board search packs a row's
// colours into one 64-bit word (six colours of nine columns reach bit 59)
// and walks the columns' runs down the rows' words; so the boards go up to
// the largest the board holds, are long in one direction, and have breaking
// pieces cutting their runs.
TEST(BoardRunSearch, AgreesWithEachCellsSearchOnStrewnBoards) {
    struct Size {
        int rows, cols, colors;
    };
    const Size sizes[] = {{9, 9, 3}, {9, 9, 6}, {60, 9, 6}, {6, 9, 5}, {60, 3, 3}, {25, 3, 3}, {1, 9, 3}, {9, 1, 3}};
    for (const auto& [rows, cols, colors] : sizes)
        for (std::uint64_t seed = 1; seed <= 6; ++seed) {
            BoardFixture f(StrewnLevel(rows, cols, seed, colors), {}, seed);
            Board& board = f.Ready();
            for (std::size_t k = seed; k < board.nodes.size(); k += 9)
                if (Item* piece = board.nodes[k].item) piece->SetDestroying(true);
            for (FIND_DIRECTION direction : {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN})
                for (int matches : {1, 2, 3, 4, 5})
                    EXPECT_EQ(BoardSearch(board, direction, matches), CellSearches(board, direction, matches))
                        << rows << " x " << cols << ", " << colors << " colours, seed " << seed << ", direction " << static_cast<int>(direction)
                        << ", " << matches;
        }
}

// A table that has served one search serves the next as if new.
TEST(BoardRunSearch, ATableReusedHoldsOnlyTheLatestSearch) {
    BoardFixture f(StrewnLevel(10, 9, 3), {}, 3);
    Board& board = f.Ready();
    MatchTable table;
    board.GetMatches(FIND_DIRECTION::NONE, 1, table);
    ASSERT_FALSE(table.empty());
    board.GetMatches(FIND_DIRECTION::ROW, 3, table);
    std::vector<std::vector<int>> lists;
    for (std::size_t k = 0; k < table.size(); ++k) lists.push_back(RunCells(table[k]));
    EXPECT_EQ(lists, CellSearches(board, FIND_DIRECTION::ROW, 3));
}


// The rainbow and breaker searches take the first cell in board order that
// serves (so a breaker's partner is never left of it or above it); a piece
// that cannot move (caged, or chocolate) neither serves nor lets its
// neighbour serve.
TEST(BoardHintSearch, RainbowsAndBreakersInBoardOrder) {
    const HintCase cases[] = {
        {"a caged rainbow is passed over", {"@gb", "bgp", "pb@"}, {"c..", "...", "..."}, {{2, 2}}},
        {"a rainbow with only chocolate around is passed over", {"@1b", "1gp", "pb@"}, {}, {{2, 2}}},
        {"the first rainbow in board order", {"gb@", "@gp", "pbg"}, {}, {{0, 2}}},
        {"a breaker's neighbours: right before below", {"gbgp", "bCRg", "gBpb"}, {}, {{1, 2}, {1, 1}}},
        {"an earlier cell before its neighbour order", {"gCpb", "bBRg", "gpbp"}, {}, {{1, 1}, {0, 1}}},
        {"a caged breaker is no partner", {"gCbpg", "bCgRR"}, {".c...", "....."}, {{1, 4}, {1, 3}}},
    };
    for (const HintCase& c : cases) {
        BoardLevel level = LevelFromPicture(c.picture, c.layers);
        level.usingColors = {5};
        BoardFixture f(level);
        Board& board = f.Ready();
        ASSERT_TRUE(board.FindHint()) << c.name;
        EXPECT_EQ(HintInOrder(board), c.hint) << c.name;
    }
}

}  // namespace
}  // namespace crumb::test
