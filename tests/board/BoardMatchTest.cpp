#include "tests/board/BoardPicture.h"
#include "tests/board/SearchLists.h"

#include <gtest/gtest.h>

namespace crumb::test {
namespace {


TEST(BoardMatch, RunsListStartThenOutwardAndARowRunWins) {
    BoardFixture f(LevelFromPicture({
        "gpbgp",
        "rrrrg",
        "grbpb",
        "prgbg",
    }));
    Board& board = f.Ready();
    MatchList list;
    board.FindMatches(*board.GetNode(1, 2), FIND_DIRECTION::NONE, 3, list);
    EXPECT_EQ(RunCells(list), (std::vector<int>{7, 6, 5, 8}));
    // (1,1) lies on the row run and on the column run: only the row run.
    board.FindMatches(*board.GetNode(1, 1), FIND_DIRECTION::NONE, 3, list);
    EXPECT_EQ(RunCells(list), (std::vector<int>{6, 5, 7, 8}));
    board.FindMatches(*board.GetNode(2, 1), FIND_DIRECTION::NONE, 3, list);
    EXPECT_EQ(RunCells(list), (std::vector<int>{11, 6, 16}));
    board.FindMatches(*board.GetNode(0, 0), FIND_DIRECTION::NONE, 3, list);
    EXPECT_TRUE(list.empty());
}

// The whole-board search must hand back exactly what asking every cell would,
// list for list and piece for piece, also with pieces being destroyed, pieces
// that do not match (marshmallow, chocolate, rainbow) and holes in the way.
TEST(BoardMatch, TheBoardSearchListsWhatEveryCellsSearchFinds) {
    BoardFixture f(LevelFromPicture({
        "rrrm#bb",
        "rgg@gbb",
        "rgggg1b",
        "pp_ppbb",
        "rrr#rrr",
        "bbgbbgg",
    }));
    Board& board = f.Ready();
    board.GetNode(5, 3)->item->SetDestroying(true);  // splits the blue run
    for (FIND_DIRECTION direction : {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN})
        for (int matches : {1, 2, 3, 4}) {
            const std::vector<std::vector<int>> found = BoardSearch(board, direction, matches);
            EXPECT_EQ(found, CellSearches(board, direction, matches))
                << "direction " << static_cast<int>(direction) << ", " << matches;
            EXPECT_FALSE(found.empty());
        }
}



// Runs that fill their line, touch its ends, or stand on a board one cell
// wide or one cell high: the board search still lists what each cell's
// search finds.
TEST(BoardMatch, TheBoardSearchAgreesWithEachCellAtTheEdges) {
    const std::vector<std::vector<std::string>> pictures = {
        {"rrrr"},
        {"r", "r", "r", "g"},
        {"r"},
        {"grrr", "rbbb", "rgrg"},
        {"rr#r", "rr_r", "gr@r"},
        {"bgbr", "gbgr", "bgbr"},
    };
    for (const auto& picture : pictures) {
        BoardFixture f(LevelFromPicture(picture));
        Board& board = f.Ready();
        for (FIND_DIRECTION direction : {FIND_DIRECTION::NONE, FIND_DIRECTION::ROW, FIND_DIRECTION::COLUMN})
            for (int matches : {1, 2, 3, 4})
                EXPECT_EQ(BoardSearch(board, direction, matches), CellSearches(board, direction, matches))
                    << picture.front() << ", direction " << static_cast<int>(direction) << ", " << matches;
    }
    // One cell wide: the column run, once from each of its cells.
    BoardFixture f(LevelFromPicture({"r", "r", "r", "g"}));
    EXPECT_EQ(BoardSearch(f.Ready(), FIND_DIRECTION::NONE, 3),
              (std::vector<std::vector<int>>{{0, 1, 2}, {1, 0, 2}, {2, 1, 0}}));
}

TEST(BoardMatch, ALineOfThreeIsListedOncePerCell) {
    BoardFixture f(LevelFromPicture({"gpb", "rrr", "gbg"}));
    Board& board = f.Ready();
    MatchTable table;
    board.GetMatches(FIND_DIRECTION::NONE, 3, table);
    ASSERT_EQ(table.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(table[k].size(), 3u);
}

TEST(BoardMatch, WhatBreaksARunAndWhatContinuesIt) {
    struct Case {
        const char* name;
        const char* row;
        bool match;
    };
    const Case cases[] = {
        {"gingerbread of the colour continues", "rGr", true},
        {"rainbow breaks", "r@rr", false},
        {"marshmallow breaks", "rrmr", false},
        {"chocolate breaks", "r1rr", false},
        {"collectible breaks", "rrkr", false},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture({c.row}, {}, {{'G', ITEM_TYPE::GINGERBREAD_5}}));
        Board& board = f.Ready();
        MatchTable table;
        board.GetMatches(FIND_DIRECTION::NONE, 3, table);
        EXPECT_EQ(!table.empty(), c.match) << c.name;
    }
    // A piece already breaking is invisible to the search.
    BoardFixture f(LevelFromPicture({"rrrr"}));
    Board& board = f.Ready();
    board.GetNode(0, 1)->item->SetDestroying(true);
    MatchTable table;
    board.GetMatches(FIND_DIRECTION::NONE, 3, table);
    EXPECT_TRUE(table.empty());
}

// The special pieces a cascade pass marks: each board's first pass runs at
// once when the cascade starts; the picture shows each piece's `next`.
std::vector<std::string> MarksOfFirstPass(const std::vector<std::string>& picture) {
    BoardFixture f(LevelFromPicture(picture));
    Board& board = f.Ready();
    board.FindMatches();
    std::vector<std::string> marks;
    for (int i = 0; i < board.Rows(); ++i) {
        std::string line;
        for (int j = 0; j < board.Columns(); ++j) {
            const Item* p = board.GetNode(i, j)->item;
            line += p && p->next != ITEM_TYPE::NONE ? CharOf(p->next) : '.';
        }
        marks.push_back(line);
    }
    return marks;
}

TEST(BoardMatch, CascadePassMarksTheRightCell) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        std::vector<std::string> marks;
    };
    const std::vector<Case> cases = {
        {"horizontal four: column breaker at its left end",
         {"gpgpgp", "prrrrg", "gpgpgp"},
         {"......", ".C....", "......"}},
        {"vertical four: row breaker at its top",
         {"gbg", "prg", "grb", "prp", "brg", "gpb"},
         {"...", ".R.", "...", "...", "...", "..."}},
        {"horizontal five: rainbow in the middle",
         {"gpgpgp", "rrrrrg", "gpgpgp"},
         {"......", "..@...", "......"}},
        {"horizontal six: rainbow on the third",
         {"gpgpgpg", "grrrrrr", "gpgpgpg"},
         {".......", "...@...", "......."}},
        {"vertical five: rainbow at its top",
         {"gbg", "prg", "grb", "prp", "brg", "grb", "bpg"},
         {"...", ".@.", "...", "...", "...", "...", "..."}},
        {"L: bomb at the corner",
         {"gpgpg", "rrrpb", "rgbgp", "rpgpg", "gbpbg"},
         {".....", "B....", ".....", ".....", "....."}},
        {"T: X breaker at the crossing",
         {"gpgpg", "prrrb", "gbrgp", "pgrpg", "gbpbp"},
         {".....", "..X..", ".....", ".....", "....."}},
        {"plus: X breaker at the centre",
         {"gprpg", "prrrb", "gbrgp", "pgbpg"},
         {".....", "..X..", ".....", "....."}},
        {"upside-down T: X breaker at the crossing",
         {"gpgpg", "pgrpb", "gbrgp", "prrrg", "gbpbp"},
         {".....", ".....", ".....", "..X..", "....."}},
        {"a column up from the row's end: bomb",
         {"gpgpg", "pgbrb", "gbgrp", "prrrg", "gbpbp"},
         {".....", ".....", ".....", "...B.", "....."}},
        {"T in the top row: bomb",
         {"grrrg", "pbrgb", "gprbp", "bgpgb"},
         {"..B..", ".....", ".....", "....."}},
        {"a lone line of three marks nothing",
         {"gpgp", "prrr", "gpgb"},
         {"....", "....", "...."}},
    };
    for (const Case& c : cases) EXPECT_EQ(MarksOfFirstPass(c.board), c.marks) << c.name;
}

TEST(BoardMatch, NoMatchesAtTheStartAndFixedPiecesStay) {
    std::vector<std::string> randomBoard(9, std::string(9, '.'));
    auto level = LevelFromPicture(randomBoard);
    level.usingColors = {1, 2, 3};
    level.cookieWeight = {1, 1, 1};
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        BoardFixture f(level, {}, seed);
        Board& board = f.Ready();
        EXPECT_TRUE(board.GenerateNoMatches());
        MatchTable table;
        board.GetMatches(FIND_DIRECTION::NONE, 3, table);
        EXPECT_TRUE(table.empty()) << "seed " << seed;
    }
    // A fixed line can never be cleaned: the pass gives up with a log line.
    BoardFixture fixed(LevelFromPicture({"rrr.", "...."}));
    Board& board = fixed.Ready();
    EXPECT_FALSE(board.GenerateNoMatches());
    EXPECT_EQ(fixed.Picture()[0].substr(0, 3), "rrr");
}

TEST(BoardMatch, GenerateColorFallbackStaysAColourInUse) {
    // Neighbours rule out every colour but the excepted one.
    auto level = LevelFromPicture({"_b_", "g.p", "___"});
    level.usingColors = {1, 2, 3, 4};
    level.cookieWeight = {1, 1, 1, 1};
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        BoardFixture f(level, {}, seed);
        Board& board = f.Ready();
        Item& piece = *board.GetNode(1, 1)->item;
        piece.GenerateColor(3);
        EXPECT_GE(piece.color, 1);
        EXPECT_EQ(piece.type, TypeOf(ItemGroup::COOKIE, piece.color));
        // except 4: 4 modulo 4 is 0, which no cookie has; the colour stays a real one.
        piece.GenerateColor(4);
        EXPECT_GE(piece.color, 1) << "seed " << seed;
        EXPECT_EQ(piece.type, TypeOf(ItemGroup::COOKIE, piece.color));
    }
}

// A cascade pass brings its row runs up to date from the pass's own table as
// pieces start to break: what it holds must be what a fresh row search of the
// board finds, piece for piece, before and after the breaks.
TEST(BoardMatch, RowRunsCutByBreakingPiecesAgreeWithAFreshSearch) {
    struct Case {
        const char* name;
        std::vector<std::string> board, breaking;  // 'x': the piece starts to break
    };
    const std::vector<Case> cases = {
        {"a middle break leaves two pairs", {"rrrrr", "gbgbg"}, {"..x..", "....."}},
        {"a break near one end leaves a shorter run", {"rrrrrrr", "gbgbgbg"}, {".x.....", "......."}},
        {"a break at the end", {"rrrr", "gbgb"}, {"...x", "...."}},
        {"a whole run breaks, another stands", {"rrrg", "bgbg", "gggb"}, {"xxx.", "....", "...."}},
        {"a column through a row cuts it; the column is no row run",
         {"gbrgb", "bgrrg", "rrrrr", "bgbrg", "gbgbg"},
         {"..x..", "..x..", "..x..", ".....", "....."}},
        {"two cuts in one run", {"rrrrrrrrr", "gbgbgbgbg"}, {"...x..x..", "........."}},
        {"nothing breaks", {"rrrp", "bbbg"}, {"....", "...."}},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(c.board));
        Board& board = f.Ready();
        MatchTable all, rows, fresh, cut;
        board.GetMatches(FIND_DIRECTION::NONE, 3, all);
        CascadeRowRuns::TakeRowRuns(all, rows);
        board.GetMatches(FIND_DIRECTION::ROW, 3, fresh);
        EXPECT_EQ(TableCells(rows), TableCells(fresh)) << c.name;
        for (int i = 0; i < board.Rows(); ++i)
            for (int j = 0; j < board.Columns(); ++j)
                if (c.breaking[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == 'x')
                    board.GetNode(i, j)->item->SetDestroying(true);
        CascadeRowRuns::CutBreakingPieces(rows, cut);
        board.GetMatches(FIND_DIRECTION::ROW, 3, fresh);
        EXPECT_EQ(TableCells(cut), TableCells(fresh)) << c.name;
    }
}

}  // namespace
}  // namespace crumb::test
