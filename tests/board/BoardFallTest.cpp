// Falls of pieces down a column and along slide paths, and the check that
// starts them.
#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace crumb::test {
namespace {

bool Near(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f; }

// Takes a piece off the board as a finished destruction would.
void TakeOff(Board& board, int i, int j) {
    Node* node = board.GetNode(i, j);
    node->item->alive = false;
    node->SetItem(nullptr);
}

// A piece that has landed is left alone by later checks, until a cell under
// it empties again: then it falls once more and ends in its new cell.
TEST(BoardFall, ALandedPieceFallsAgainWhenTheCellUnderItEmpties) {
    BoardFixture f(LevelFromPicture({"#b#", "#g#", "#r#"}));
    Board& board = f.Ready();
    Item* top = board.GetNode(0, 1)->item;
    board.DropItems();  // every piece rests in its cell
    EXPECT_EQ(board.droppingItems, 0);

    TakeOff(board, 2, 1);
    board.SetDropTargets();
    board.DropItems();
    EXPECT_EQ(board.droppingItems, 2);
    f.RunFor(2.0f);
    EXPECT_EQ(board.droppingItems, 0);
    EXPECT_TRUE(Near(top->Position(), f.Cell(1, 1)));

    board.DropItems();
    EXPECT_EQ(board.droppingItems, 0);
    TakeOff(board, 2, 1);
    board.SetDropTargets();
    board.DropItems();
    EXPECT_EQ(board.droppingItems, 1);
    f.RunFor(2.0f);
    EXPECT_TRUE(Near(top->Position(), f.Cell(2, 1)));
}

// A piece put into another cell without a fall (as a booster's swap or a
// climbing gingerbread does) must still be moved there by the next drop, in a
// full column as well as under an open cell.
TEST(BoardFall, APieceMovedWithoutAFallIsMovedIntoItsCellByTheNextDrop) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        int fromI, fromJ, toI, toJ;
        bool swap;  // with the piece already in the other cell
    };
    const Case cases[] = {
        {"into an emptied cell under an open one", {"g", "b", "r"}, 1, 0, 2, 0, false},
        {"swapped across two full columns", {"gb", "ro"}, 1, 0, 1, 1, true},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(c.before));
        Board& board = f.Ready();
        board.DropItems();  // every piece rests in its cell
        Node* from = board.GetNode(c.fromI, c.fromJ);
        Node* to = board.GetNode(c.toI, c.toJ);
        Item* moved = from->item;
        Item* other = c.swap ? to->item : nullptr;
        if (!c.swap) TakeOff(board, c.toI, c.toJ);
        from->SetItem(other);
        if (other) other->node = from;
        to->SetItem(moved);
        moved->node = to;

        board.Drop();
        EXPECT_TRUE(moved->dropping) << c.name;
        EXPECT_TRUE(!other || other->dropping) << c.name;
        f.RunFor(2.0f);
        EXPECT_TRUE(Near(moved->Position(), f.Cell(c.toI, c.toJ))) << c.name;
        EXPECT_TRUE(!other || Near(other->Position(), f.Cell(c.fromI, c.fromJ))) << c.name;
    }
}

// New pieces enter above the board; the lower one slides at once into a
// cell under holes. It comes straight down from where it entered, two cells
// above the cell it leaves, then takes the diagonal, and ends in the cell it
// slid into.
TEST(BoardFall, ASlideFromAboveTheBoardComesDownBeforeItsDiagonal) {
    BoardFixture f(LevelFromPicture({"_#", "_#", "#_"}));
    Board& board = f.Ready();
    board.Drop();
    Item* slid = board.GetNode(2, 1)->item;
    ASSERT_NE(slid, nullptr);
    ASSERT_TRUE(slid->dropping);

    const Vec3 left = f.Cell(1, 0);  // the cell it slid from
    const Vec3 entry = left + Vec3{0.0f, 2 * Board::NodeSize(), 0.0f};
    Vec3 last = slid->PositionAt(board.Now());
    EXPECT_TRUE(Near(last, entry));
    for (Tick t = board.Now(); t < board.Now() + 200; ++t) {
        const Vec3 p = slid->PositionAt(t);
        if (p.y > left.y) {
            EXPECT_FLOAT_EQ(p.x, left.x) << "tick " << t;  // still straight down
        } else {
            EXPECT_NEAR(p.x - left.x, left.y - p.y, 1e-3f) << "tick " << t;  // on the diagonal
        }
        EXPECT_LE(p.y, last.y + 1e-4f) << "tick " << t;  // never back up
        last = p;
    }
    EXPECT_TRUE(Near(last, f.Cell(2, 1)));
}

}  // namespace
}  // namespace crumb::test
