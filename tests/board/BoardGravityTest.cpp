#include "tests/board/BoardPicture.h"
#include "level/LevelLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace crumb::test {
namespace {

// '?' in an expected picture stands for any piece: refilled pieces come in
// random colours.
::testing::AssertionResult Looks(const std::vector<std::string>& picture, const std::vector<std::string>& expected) {
    bool same = picture.size() == expected.size();
    for (std::size_t i = 0; same && i < picture.size(); ++i) {
        same = picture[i].size() == expected[i].size();
        for (std::size_t j = 0; same && j < picture[i].size(); ++j) {
            const char want = expected[i][j];
            const char got = picture[i][j];
            same = want == '?' ? got != '_' && got != '#' && got != ':' : got == want;
        }
    }
    if (same) return ::testing::AssertionSuccess();
    auto join = [](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines) text += "\n  " + line;
        return text;
    };
    return ::testing::AssertionFailure() << "the board is" << join(picture) << "\nexpected" << join(expected);
}

int CountOf(const Board& board, ItemGroup group) {
    int n = 0;
    for (const Node& node : board.nodes) n += node.item && GroupOf(node.item->type) == group ? 1 : 0;
    return n;
}

TEST(BoardGravity, StraightFallsLandOnTheLowestFreeCellBeforeAStop) {
    struct Case {
        const char* name;
        std::vector<std::string> before, cages, after;
    };
    const Case cases[] = {
        {"to the lowest free cell", {"b", "_", "_", "g"}, {}, {"_", "_", "b", "g"}},
        {"a column as a block", {"b", "g", "_", "_"}, {}, {"_", "_", "b", "g"}},
        {"a hole under the piece holds it", {"b", "#", "_"}, {}, {"b", "#", "_"}},
        {"a hole lower down ends the fall", {"b", "_", "#", "_"}, {}, {"_", "b", "#", "_"}},
        {"through a pass-through cell", {"b", ":", ":", "_"}, {}, {"_", ":", ":", "b"}},
        {"never onto a pass-through cell", {"b", "_", ":"}, {}, {"_", "b", ":"}},
        {"a caged piece stays and holds up the rest", {"b", "_", "r", "_"}, {".", ".", "c", "."}, {"_", "b", "r", "_"}},
        {"a caged piece does not fall", {"r", "_"}, {"c", "."}, {"r", "_"}},
        {"columns fall on their own", {"bg", "_o", "__"}, {}, {"__", "_g", "bo"}},
        // Each piece lands on the lowest cell that can hold it in the run of
        // empty, passable cells under it, as the run stands once the pieces
        // below have landed.
        {"two gaps close from the bottom", {"b", "_", "g", "_"}, {}, {"_", "_", "b", "g"}},
        {"pass-through cells inside the run are passed",
         {"b", "g", ":", "_", ":", "_"},
         {},
         {"_", "_", ":", "b", ":", "g"}},
        {"a hole splits the column into two falls", {"b", "_", "#", "g", "_"}, {}, {"_", "b", "#", "_", "g"}},
        {"a caged piece holds those above while those below fall",
         {"b", "r", "_", "g", "_"},
         {".", "c", ".", ".", "."},
         {"b", "r", "_", "_", "g"}},
        {"a run ending on a pass-through cell holds nothing", {"b", "_", "g", ":", "#"}, {}, {"_", "b", "g", ":", "#"}},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(c.before, c.cages));
        Board& board = f.Ready();
        board.SetDropTargets();
        EXPECT_TRUE(Looks(f.Picture(), c.after)) << c.name;
    }
}

// After the falls, new pieces enter every open cell that nothing above
// stops, and none other: the refill starts from the lowest cell the falls
// left open, wherever that is in the column.
TEST(BoardRefill, NewPiecesFillTheOpenCellsTheFallsLeaveWithinReach) {
    struct Case {
        const char* name;
        std::vector<std::string> before, cages, after;
    };
    const Case cases[] = {
        {"two gaps close from the bottom", {"b", "_", "g", "_"}, {}, {"?", "?", "b", "g"}},
        {"a hole keeps new pieces from the cells under it", {"b", "_", "#", "g", "_"}, {}, {"?", "b", "#", "_", "g"}},
        {"the only open cell under the hole is the lowest", {"_", "#", "b", "_"}, {}, {"?", "#", "_", "b"}},
        {"a caged piece keeps them from the cells under it",
         {"b", "r", "_", "g", "_"},
         {".", "c", ".", ".", "."},
         {"b", "r", "_", "_", "g"}},
        {"through pass-through cells", {"b", "g", ":", "_", ":", "_"}, {}, {"?", "?", ":", "b", ":", "g"}},
        {"pass-through cells on top", {":", "_", "b", "_"}, {}, {":", "?", "?", "b"}},
        {"columns refill on their own", {"b__", "__g", "_#_"}, {}, {"???", "???", "b#g"}},
        // The cell under the hole is the lowest left open; a piece beside
        // slides into it, and its own column falls and refills.
        {"a cell left open under a hole takes a slide", {"_r", "#o", "g#", "_#"}, {}, {"??", "#r", "o#", "g#"}},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(c.before, c.cages));
        Board& board = f.Ready();
        board.Drop();
        EXPECT_TRUE(Looks(f.Picture(), c.after)) << c.name;
    }
}

TEST(BoardGravity, CellsUnderHolesFillDiagonallyBottomRowFirstLeftToRight) {
    struct Case {
        const char* name;
        std::vector<std::string> before, after;
    };
    const Case cases[] = {
        // The emptied top cell is refilled at once.
        {"from the upper left first", {"b#g", "#_#"}, {"?#g", "#b#"}},
        {"from the upper right when the left has none", {"##g", "#_#"}, {"##?", "#g#"}},
        // The left cell takes the piece; the right one takes the refill that
        // follows that slide.
        {"one source, two cells", {"#b#", "_#_"}, {"#?#", "b#?"}},
        {"the column the piece left falls and refills", {"g#", "b#", "#_"}, {"?#", "g#", "#b"}},
        // The cell above is open but cannot be refilled: the way goes up
        // through it to the upper left of that cell, not to the piece beside.
        {"up through an open cell before the diagonals", {"b#g", "r_#", "#_#"}, {"?#g", "r?#", "#b#"}},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(c.before));
        Board& board = f.Ready();
        board.Drop();
        EXPECT_TRUE(Looks(f.Picture(), c.after)) << c.name;
    }
}

// Every open cell of a wide area under holes has three ways up; the search
// must not try each way afresh from every cell (the ways multiply with every
// row of the tallest board the board holds), or it would never finish.
TEST(BoardGravity, TheSourceSearchWalksAWideOpenAreaOnce) {
    constexpr int kRows = 60, kColumns = 9;
    std::vector<std::string> picture(kRows, std::string(kColumns, '_'));
    picture[0] = std::string(kColumns, '#');
    picture[1][7] = 'b';  // reachable from the bottom-left cell only by a last diagonal step
    BoardFixture f(LevelFromPicture(picture));
    Board& board = f.Ready();

    const Node* bottomLeft = board.GetNode(kRows - 1, 0);
    EXPECT_EQ(bottomLeft->GetSourceNode(), board.GetNode(1, 7));
    std::vector<Vec3> path;
    bottomLeft->GetMovePath(path);
    ASSERT_EQ(path.size(), std::size_t{kRows - 2});  // one cell a row, from the bottom up to row 2
    EXPECT_EQ(path.front(), f.Cell(kRows - 1, 0));
    EXPECT_EQ(path.back(), f.Cell(2, 6));
    // Another cell finds the piece by its own way; one under the holes with
    // no way up finds none.
    EXPECT_EQ(board.GetNode(kRows - 1, 8)->GetSourceNode(), board.GetNode(1, 7));
    EXPECT_EQ(board.GetNode(1, 0)->GetSourceNode(), nullptr);

    // The whole pass: the piece falls straight to the bottom row, where it is
    // no cell's source, and nothing is refilled under the holes.
    board.Drop();
    int pieces = 0;
    for (const Node& node : board.nodes) pieces += node.item ? 1 : 0;
    EXPECT_EQ(pieces, 1);
    EXPECT_NE(board.GetNode(kRows - 1, 7)->item, nullptr);
}

TEST(BoardRefill, ACollectibleThatEntersCountsAtOnceForTheNextCell) {
    struct Case {
        const char* name;
        int amount, maxOnBoard;
        bool severalMayEnter;
    };
    const Case cases[] = {
        {"one left to collect", 1, 9, false},
        {"room for one on the board", 9, 1, false},
        {"room for several", 9, 9, true},
    };
    for (const Case& c : cases) {
        int mostInAPass = 0;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            auto level = LevelFromPicture({"____"});
            level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, c.amount, 1});
            level.collectibleMaxOnBoard = c.maxOnBoard;
            BoardFixture f(level, {}, seed);
            Board& board = f.Ready();
            board.Drop();
            mostInAPass = std::max(mostInAPass, CountOf(board, ItemGroup::COLLECTIBLE));
        }
        if (c.severalMayEnter) EXPECT_GE(mostInAPass, 2) << c.name;
        else EXPECT_EQ(mostInAPass, 1) << c.name;
    }
}

// The refill draws from tickets laid out once; every draw must be the one the
// level itself would make from the same generator, or replays would change.
TEST(BoardRefill, CookieTicketsDrawWhatTheLevelDraws) {
    struct Case {
        const char* name;
        std::vector<int> colors, weights;
    };
    const Case cases[] = {
        {"even weights", {1, 2, 3, 4, 5}, {10, 10, 10, 10, 10}},
        {"uneven weights", {1, 3, 6}, {1, 7, 2}},
        {"a weight of 0 or less holds no ticket", {2, 4, 5}, {0, 3, -2}},
        {"a colour past the cookies holds none", {1, 9, 2}, {4, 4, 4}},
        {"more weights than colours", {3, 1}, {5, 2, 9}},
        {"more colours than weights", {3, 1, 2}, {5, 2}},
        {"more tickets than fit a table", {2, 5, 6}, {700, 1, 900}},
    };
    for (const Case& c : cases) {
        BoardLevel level;
        level.usingColors = c.colors;
        level.cookieWeight = c.weights;
        const CookieTickets tickets(level);
        Random byLevel(11), byTickets(11);
        for (int n = 0; n < 200; ++n)
            ASSERT_EQ(tickets.Draw(byTickets), level.RandomCookie(byLevel)) << c.name << ", draw " << n;
    }
    BoardLevel none;
    none.usingColors = {1, 2};
    none.cookieWeight = {0, 0};
    Random byLevel(5), byTickets(5);
    EXPECT_EQ(CookieTickets(none).Draw(byTickets), none.RandomCookie(byLevel));
    EXPECT_EQ(byTickets.Range(0, 1 << 30), byLevel.Range(0, 1 << 30)) << "nothing drawn from either";
}

// The loader and the board draw a level's cookies alike: a level loaded and
// handed to the board deals the same colours from the same seed.
TEST(BoardRefill, TheBoardDrawsAsTheLoaderDoes) {
    LevelLoader loader;
    loader.usingCookies = {ITEM_TYPE::COOKIE_1, ITEM_TYPE::COOKIE_3, ITEM_TYPE::COOKIE_6};
    loader.usingColors = {1, 3, 6};
    loader.cookieWeight = {3, 1, 6};
    const BoardLevel level = FromLoader(loader);
    Random byBoard(23);
    GameRandom().Seed(23);
    for (int n = 0; n < 200; ++n) ASSERT_EQ(level.RandomCookie(byBoard), loader.RandomCookie()) << "draw " << n;
}

// A level with nothing to draw goes on with a colour it uses, not with blue
// that it may not use at all.
TEST(BoardRefill, NothingToDrawGivesTheLevelsFirstColour) {
    struct Case {
        const char* name;
        std::vector<int> colors, weights;
        ITEM_TYPE drawn;
    };
    const Case cases[] = {
        {"every weight 0", {3, 5}, {0, 0}, ITEM_TYPE::COOKIE_3},
        {"the first colour past the cookies", {9, 4}, {0, 0}, ITEM_TYPE::COOKIE_4},
        {"no colour at all", {}, {}, ITEM_TYPE::COOKIE_1},
    };
    for (const Case& c : cases) {
        auto level = LevelFromPicture({"..", ".."});
        level.usingColors = c.colors;
        level.cookieWeight = c.weights;
        Random random(3);
        EXPECT_EQ(level.RandomCookie(random), c.drawn) << c.name;
        BoardFixture f(level);
        f.Ready();
        for (const Node& node : f.board->nodes) EXPECT_EQ(node.item->type, c.drawn) << c.name;
    }
}

// A marshmallow counts against the room while a cell holds it, wherever the
// falls took it; one that has left its cell does not, even before it is gone.
TEST(BoardRefill, OnlyMarshmallowsHeldByACellTakeUpTheRoom) {
    enum class Change { None, Falls, Destroyed, LeftItsCell };
    struct Case {
        const char* name;
        std::vector<std::string> before;
        Change change;
        bool roomLeft;
    };
    const Case cases[] = {
        {"standing", {"_", "m"}, Change::None, false},
        {"fallen into another cell", {"m", "_"}, Change::Falls, false},
        // The column on its left is refilled before this one falls.
        {"still to fall, in a later column", {"_m", "__"}, Change::Falls, false},
        {"destroyed", {"_", "m"}, Change::Destroyed, true},
        {"out of its cell, still on its way", {"_", "m"}, Change::LeftItsCell, true},
    };
    for (const Case& c : cases) {
        int made = 0;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            auto level = LevelFromPicture(c.before);
            level.SetTarget(1, {TARGET_TYPE::MARSHMALLOW, 1, 0});  // room for one
            BoardFixture f(level, {}, seed);
            Board& board = f.Ready();
            Node* cell = nullptr;
            for (Node& node : board.nodes)
                if (node.item) cell = &node;
            Item* first = cell->item;
            if (c.change == Change::Destroyed) first->alive = false;
            if (c.change == Change::Destroyed || c.change == Change::LeftItsCell) cell->SetItem(nullptr);
            board.Drop();
            if (c.change == Change::Falls) {
                ASSERT_EQ(board.GetNode(cell->i + 1, cell->j)->item, first) << c.name;
            }
            for (const Node& node : board.nodes) made += node.item && node.item != first && node.item->IsMarshmallow() ? 1 : 0;
        }
        // Each open cell is a marshmallow one time in two while there is room.
        if (c.roomLeft) EXPECT_GT(made, 0) << c.name;
        else EXPECT_EQ(made, 0) << c.name;
    }
}

TEST(BoardRefill, TheRoomForMarshmallowsIsCountedAgainEachPass) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        auto level = LevelFromPicture({"___"});
        level.SetTarget(1, {TARGET_TYPE::MARSHMALLOW, 1, 0});  // room for one
        BoardFixture f(level, {}, seed);
        Board& board = f.Ready();
        for (int pass = 0; pass < 4; ++pass) {
            // Take the cookies off and refill: a marshmallow stays, and once
            // one stands on the board no other may come.
            for (Node& node : board.nodes)
                if (node.item && !node.item->IsMarshmallow()) {
                    node.item->alive = false;
                    node.SetItem(nullptr);
                }
            board.Drop();
            ASSERT_LE(CountOf(board, ItemGroup::MARSHMALLOW), 1) << "seed " << seed << " pass " << pass;
        }
        // Three cells a pass, each a marshmallow one time in two until one is made.
        EXPECT_EQ(CountOf(board, ItemGroup::MARSHMALLOW), 1) << seed;
    }
}

}  // namespace
}  // namespace crumb::test
