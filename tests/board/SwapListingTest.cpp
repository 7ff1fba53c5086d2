#include "board/GameBoardSettings.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "tests/board/BoardPicture.h"
#include "tools/play/BoardSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace crumb {
namespace {

using Listed = std::tuple<int, int, int, int, int, bool>;  // row, column, dRow, dColumn, linedUp, combination

std::vector<Listed> Flatten(const std::vector<SwapOption>& options) {
    std::vector<Listed> out;
    for (const SwapOption& o : options) out.emplace_back(o.row, o.column, o.dRow, o.dColumn, o.linedUp, o.combination);
    return out;
}

// The listing worked out the slow way: exchange the two pieces in their cells
// and ask the board's match finder of both cells.
std::vector<Listed> ByMatchFinder(Board& board) {
    std::vector<Listed> out;
    MatchList list;
    const auto lined = [&](const Node& node) {
        board.FindMatches(node, FIND_DIRECTION::NONE, 3, list);
        return static_cast<int>(list.size());
    };
    for (int i = 0; i < board.Rows(); ++i)
        for (int j = 0; j < board.Columns(); ++j)
            for (auto [di, dj] : {std::pair{0, 1}, std::pair{1, 0}}) {
                Node* from = board.GetNode(i, j);
                Node* to = board.GetNode(i + di, j + dj);
                if (!from || !to || !from->item || !to->item || !from->item->Movable() || !to->item->Movable()) continue;
                const ITEM_TYPE a = from->item->type, b = to->item->type;
                const bool combination = (IsRainbow(a) && (IsCookie(b) || IsBreaker(b) || IsRainbow(b))) ||
                                         (IsRainbow(b) && (IsCookie(a) || IsBreaker(a))) || (IsBreaker(a) && IsBreaker(b));
                std::swap(from->item, to->item);
                const int linedUp = lined(*from) + lined(*to);
                std::swap(from->item, to->item);
                if (linedUp > 0 || combination) out.emplace_back(i, j, di, dj, linedUp, combination);
            }
    return out;
}

// Lines of four and five, a line that only counts its row where it also makes
// a column, holes, a cage that pins its piece, obstacles that neither move
// nor match, and special pieces swapped with each other.
TEST(SwapListing, AgreesWithTheMatchFinderOnADrawnBoard) {
    test::BoardFixture f(test::LevelFromPicture({"bbgbbr",
                                                 "ggbgg#",
                                                 "rgryrr",
                                                 "#m1rBC",
                                                 "y@ryXy",
                                                 "oyyoyo"},
                                                {"......",
                                                 "......",
                                                 "...c..",
                                                 "......",
                                                 "......",
                                                 "......"}));
    Board& board = f.Ready();
    const std::vector<Listed> listed = Flatten(ListSwaps(board));
    EXPECT_EQ(listed, ByMatchFinder(board));
    // Two rows of five made by one swap, and the caged cell, spelled out.
    EXPECT_NE(std::find(listed.begin(), listed.end(), Listed{0, 2, 1, 0, 10, false}), listed.end());
    for (const Listed& l : listed) {
        const auto [i, j, di, dj, n, combination] = l;
        EXPECT_FALSE(i == 2 && j == 3) << "the caged piece cannot move";
        EXPECT_FALSE(i + di == 2 && j + dj == 3) << "the caged piece cannot move";
    }
}

// A drawn board listed as the match finder sees it, the named swap among the rest.
struct PictureCase {
    const char* what;
    std::vector<std::string> picture;
    Listed listed;
};
void ExpectListedAsByMatchFinder(const PictureCase& c) {
    SCOPED_TRACE(c.what);
    test::BoardFixture f(test::LevelFromPicture(c.picture));
    Board& board = f.Ready();
    const std::vector<Listed> listed = Flatten(ListSwaps(board));
    EXPECT_EQ(listed, ByMatchFinder(board));
    EXPECT_NE(std::find(listed.begin(), listed.end(), c.listed), listed.end());
}

// The listing passes over pairs that cannot make a line without walking
// them; these boards hold the lines such a shortcut would miss: finished by
// the two cells beyond the moved piece right at the board's edge, finished
// from the middle, lines that already stand, where two pieces of one
// colour swapped with each other count them, and boards without the lowest
// colours, where the colours tested start higher up.
TEST(SwapListing, AgreesWithTheMatchFinderAtTheEdgesAndOnLinesStandingAlready) {
    const PictureCase cases[] = {
        {"a row past the moved piece, to the right edge", {"brbb", "gyry", "ryoy"}, Listed{0, 0, 0, 1, 3, false}},
        {"a row past the moved piece, to the left edge", {"bbrb", "yryg", "yoyr"}, Listed{0, 2, 0, 1, 3, false}},
        {"a column past the moved piece, to the bottom edge", {"by", "ry", "bg", "bo"}, Listed{0, 0, 1, 0, 3, false}},
        {"a column past the moved piece, to the top edge", {"bo", "bg", "ry", "by"}, Listed{2, 0, 1, 0, 3, false}},
        {"a row finished in its middle", {"bgb", "rbr"}, Listed{0, 1, 1, 0, 3, false}},
        {"a row standing, two of its pieces swapped", {"rrrg", "gbgb", "bgyo"}, Listed{0, 0, 0, 1, 6, false}},
        {"a column standing, two of its pieces swapped", {"rg", "rb", "ry"}, Listed{0, 0, 1, 0, 6, false}},
        {"a row of the two highest colours alone", {"yryy", "ryrr"}, Listed{0, 0, 0, 1, 3, false}},
        {"a column of the highest of three high colours", {"py", "yr", "yp"}, Listed{0, 0, 0, 1, 3, false}},
    };
    for (const PictureCase& c : cases) ExpectListedAsByMatchFinder(c);
}

// A row's pairs that fire together are looked for only where a rainbow or a
// breaker is: those found from the row above the special piece, where that
// row holds none, and those found from its own row.
TEST(SwapListing, FindsPairsThatFireTogetherFromTheRowOfEitherPiece) {
    const PictureCase cases[] = {
        {"a rainbow below a cookie, in a row of plain cookies above", {"bgo", "y@r", "pyb"}, Listed{0, 1, 1, 0, 0, true}},
        {"a rainbow below a breaker", {"bCo", "y@r", "pyb"}, Listed{0, 1, 1, 0, 0, true}},
        {"a rainbow above a cookie", {"bgo", "y@r", "pgb"}, Listed{1, 1, 1, 0, 0, true}},
        {"two breakers, one above the other", {"bgo", "yRr", "pBb"}, Listed{1, 1, 1, 0, 0, true}},
        {"two breakers side by side", {"bgo", "RBg", "pyb"}, Listed{1, 0, 0, 1, 0, true}},
    };
    for (const PictureCase& c : cases) ExpectListedAsByMatchFinder(c);
}

// A tutorial step allows one swap, from either of its two cells: the listing
// keeps that swap alone and names it from the cell the step allows, even where
// that is the lower of the two. The board is eight wide, so the step's cells
// (5 and 14) are not one above the other and each makes its own swap.
TEST(SwapListing, ATutorialStepKeepsOnlyItsSwapFromTheCellItAllows) {
    const BoardLevel drawn = test::LevelFromPicture({"oporrbyp",   // (0,5) down: r r r along the top
                                                     "gopgorgo",   // (1,6) up: y y y down column 6
                                                     "pgogpoyb",
                                                     "bbgbopyg"});  // (3,2) right: two lines, which no step allows
    struct Case {
        int step;
        std::vector<Listed> expected;  // empty: as the match finder lists them
    };
    const Case cases[] = {
        {0, {}},  // no step of the level's tutorial pending: every swap
        {2, {Listed{0, 5, 1, 0, 3, false}, Listed{1, 6, -1, 0, 3, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        BoardLevel level = drawn;
        level.level = 1;
        test::BoardFixture f(level);
        f.help.step = c.step;
        Board& board = f.Ready();
        const std::vector<Listed> listed = Flatten(ListSwaps(board));
        if (!c.expected.empty()) {
            EXPECT_EQ(listed, c.expected);
            continue;
        }
        EXPECT_EQ(listed, ByMatchFinder(board));
        for (const Listed& swap : {Listed{0, 6, 1, 0, 3, false}, Listed{3, 2, 0, 1, 6, false}})
            EXPECT_NE(std::find(listed.begin(), listed.end(), swap), listed.end());
    }
}

// Rows and columns are tested a whole word at a time, on boards as wide and
// as tall as the board holds: the listing must reach the far edge, where a
// line is made by the last cells of the first row and of the first column.
TEST(SwapListing, AgreesWithTheMatchFinderOutToTheFarEdgesOfTheLargestBoards) {
    struct Case {
        int rows, columns;
    };
    for (const Case c : {Case{4, 9}, Case{60, 4}, Case{60, 9}}) {
        SCOPED_TRACE(std::to_string(c.rows) + " by " + std::to_string(c.columns));
        // Two colours side by side and two below, so no line stands.
        std::vector<std::string> picture(static_cast<std::size_t>(c.rows), std::string(static_cast<std::size_t>(c.columns), '.'));
        for (int i = 0; i < c.rows; ++i)
            for (int j = 0; j < c.columns; ++j)
                picture[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = "rbgy"[(j % 2) + 2 * (i % 2)];
        // A line waits for the last piece of the row's and the column's far end.
        const auto lastColumn = static_cast<std::size_t>(c.columns - 1), lastRow = static_cast<std::size_t>(c.rows - 1);
        std::string& top = picture[0];
        top[lastColumn - 3] = top[lastColumn - 2] = top[lastColumn] = 'o';
        picture[lastRow - 3][0] = picture[lastRow - 2][0] = picture[lastRow][0] = 'o';
        test::BoardFixture f(test::LevelFromPicture(picture));
        Board& board = f.Ready();
        const std::vector<Listed> listed = Flatten(ListSwaps(board));
        EXPECT_EQ(listed, ByMatchFinder(board));
        EXPECT_NE(std::find(listed.begin(), listed.end(), Listed{0, c.columns - 2, 0, 1, 3, false}), listed.end());
        EXPECT_NE(std::find(listed.begin(), listed.end(), Listed{c.rows - 2, 0, 1, 0, 3, false}), listed.end());
    }
}

// A board of `rows` by `columns` drawn at random, with holes, obstacles and
// special pieces among the cookies.
std::vector<std::string> RandomPicture(int rows, int columns, std::mt19937& draw) {
    constexpr std::string_view kCells = "rbgyorbgyorbgyo@CRm#";
    std::vector<std::string> picture(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(columns), '.'));
    for (std::string& row : picture)
        for (char& cell : row) cell = kCells[draw() % kCells.size()];
    return picture;
}

// Rows lie a few to a word, as many as the board's width leaves room for:
// fifteen a word on a board one wide, down to five on a board nine wide. Lines
// through the last row of one word and the first of the next, and rows of
// pieces beside each other in a word, must be judged as on their own.
TEST(SwapListing, AgreesWithTheMatchFinderHoweverManyRowsShareAWord) {
    struct Case {
        int rows, columns;
    };
    std::mt19937 draw(11);
    for (const Case c : {Case{31, 1}, Case{23, 3}, Case{17, 5}, Case{9, 7}, Case{12, 9}, Case{60, 9}})
        for (int board = 0; board < 4; ++board) {
            SCOPED_TRACE(std::to_string(c.rows) + " by " + std::to_string(c.columns) + ", board " + std::to_string(board));
            test::BoardFixture f(test::LevelFromPicture(RandomPicture(c.rows, c.columns, draw)));
            Board& ready = f.Ready();
            EXPECT_EQ(Flatten(ListSwaps(ready)), ByMatchFinder(ready));
        }
}

// A piece that is breaking stops every line through it; the listing then
// walks the columns instead of reading the board's column words, and must
// still list what the match finder sees.
TEST(SwapListing, AgreesWithTheMatchFinderWhilePiecesBreak) {
    std::mt19937 draw(17);
    for (int board = 0; board < 6; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        test::BoardFixture f(test::LevelFromPicture(RandomPicture(9, 9, draw)));
        Board& ready = f.Ready();
        for (std::size_t k = static_cast<std::size_t>(board); k < ready.nodes.size(); k += 7)
            if (Item* piece = ready.nodes[k].item) piece->SetDestroying(true);
        EXPECT_EQ(Flatten(ListSwaps(ready)), ByMatchFinder(ready));
    }
}

// The greedy player's listing keeps the swaps of the highest worth, in the
// listing's order, ties and pairs of special pieces included.
TEST(SwapListing, KeepingTheBestListsTheSwapsOfTheHighestWorthInOrder) {
    struct Case {
        int rows, columns;
    };
    std::mt19937 draw(5);
    for (const Case c : {Case{9, 9}, Case{6, 4}, Case{60, 9}})
        for (int board = 0; board < 6; ++board) {
            SCOPED_TRACE(std::to_string(c.rows) + " by " + std::to_string(c.columns) + ", board " + std::to_string(board));
            test::BoardFixture f(test::LevelFromPicture(RandomPicture(c.rows, c.columns, draw)));
            Board& ready = f.Ready();
            std::vector<SwapOption> all = ListSwaps(ready), best;
            SwapListing listing;
            listing.List(ready, best, SwapsKept::Best);
            const int cells = c.rows * c.columns;
            int highest = 0;
            for (const SwapOption& o : all) highest = std::max(highest, SwapWorth(o, cells));
            std::erase_if(all, [&](const SwapOption& o) { return SwapWorth(o, cells) < highest; });
            EXPECT_EQ(Flatten(best), Flatten(all));
        }
}

// Boards met in real play of shipped levels with their obstacles: after each
// move the listing is the match finder's.
TEST(SwapListing, AgreesWithTheMatchFinderThroughShippedGames) {
    SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    for (const int number : {10, 21, 999}) {
        LevelLoader loader;
        loader.level = number;
        ASSERT_TRUE(loader.LoadLevel(false)) << loader.LastError();
        SCOPED_TRACE("level " + std::to_string(number));
        const BoardLevel level = FromLoader(loader);
        Random random(5);
        Board board(level, GameBoardSettings(), random);
        board.Start();
        for (int move = 0; move < 8 && board.RunUntilIdle(); ++move) {
            const std::vector<SwapOption> options = ListSwaps(board);
            ASSERT_EQ(Flatten(options), ByMatchFinder(board));
            if (options.empty()) break;
            const SwapOption& o = options[options.size() / 2];
            const Tick now = board.Now();
            const Vec3 to = board.NodeLocalPosition(o.row + o.dRow, o.column + o.dColumn);
            board.QueueTouch({now, TouchKind::Down, board.NodeLocalPosition(o.row, o.column)});
            board.QueueTouch({now + 1, TouchKind::Move, to});
            board.QueueTouch({now + 2, TouchKind::Up, to});
        }
    }
}

}  // namespace
}  // namespace crumb
