/*
 * Checks how a touch becomes a swap and what the swap then costs or creates. Most tests lay out a
 * small picture, press and drag through the fixture, let the board run and compare the moves left,
 * the picture and the recorded sounds. A level here begins with 20 moves, so 19 means that the
 * swap counted and 20 that it was refused or taken back. Checks made a fraction of a second after
 * the drag catch states that are gone once the board is idle.
 */
#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

namespace crumb::test {
namespace {

// No line anywhere; swapping (2,1) right puts red at the bottom of a red column.
const std::vector<std::string> kFourByFour = {
    "gbrp",
    "pgrb",
    "grbp",
    "bgrg",
};

// The finger is never lifted, so a swap that follows was started by the move itself.
void PressAndDrag(BoardFixture& f, int i, int j, Vec3 offset) {
    f.Touch(TouchKind::Down, f.Cell(i, j), 0);
    f.Touch(TouchKind::Move, f.Cell(i, j) + offset, 1);
}

TEST(BoardSwap, HowFarAndWhichWayTheFingerMoves) {
    struct Case {
        const char* name;
        int i, j;
        Vec3 offset;
        bool swaps;
    };
    const Case cases[] = {
        {"0.08 right is not yet a drag", 2, 1, {0.08f, 0, 0}, false},
        {"0.15 right swaps", 2, 1, {0.15f, 0, 0}, true},
        {"left from column 0 ends the drag", 2, 0, {-0.3f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(kFourByFour));
        Board& board = f.Ready();
        PressAndDrag(f, c.i, c.j, c.offset);
        f.RunFor(0.1f);
        // A swap locks the board while it is under way, so this is read shortly after the drag,
        // before the board settles.
        EXPECT_EQ(board.lockSwap, c.swaps) << c.name;
        f.RunUntilIdle();
        EXPECT_EQ(board.moveLeft, c.swaps ? 19 : 20) << c.name;
    }
    // An exactly diagonal drag takes no direction and ends the drag.
    {
        BoardFixture d(LevelFromPicture(kFourByFour));
        Board& board = d.Ready();
        d.Touch(TouchKind::Down, d.Cell(2, 1));
        d.RunFor(0.05f);
        Item& piece = *board.GetNode(2, 1)->item;
        // The press must have taken hold first, or the false below would prove nothing about
        // SwapDirection.
        ASSERT_TRUE(piece.drag);
        board.SwapDirection(piece, {0.3f, 0.3f, 0.0f});
        EXPECT_FALSE(piece.drag);
        EXPECT_FALSE(board.lockSwap);
        d.RunUntilIdle();
        EXPECT_EQ(board.moveLeft, 20);
    }
    // A short drag that grows later still swaps.
    BoardFixture f(LevelFromPicture(kFourByFour));
    Board& board = f.Ready();
    PressAndDrag(f, 2, 1, {0.08f, 0, 0});
    // Distance counts from the press, not from the last move: the second move adds only 0.15 -
    // 0.08 = 0.07, less than the 0.08 that was too short, yet the swap happens.
    f.Touch(TouchKind::Move, f.Cell(2, 1) + Vec3{0.15f, 0, 0}, 5);
    f.RunUntilIdle();
    EXPECT_EQ(board.moveLeft, 19);
}

// A piece let go of stays let go through the frames without touches, and a
// later press, of it or of another piece, drags only the piece pressed.
TEST(BoardSwap, APressAfterALetGoDragsOnlyThePiecePressed) {
    struct Case {
        const char* name;
        int firstI, firstJ;
    };
    const Case cases[] = {
        {"the same piece again", 2, 1},
        {"another piece", 0, 0},
    };
    for (const Case& c : cases) {
        BoardFixture f(LevelFromPicture(kFourByFour));
        Board& board = f.Ready();
        f.Touch(TouchKind::Down, f.Cell(c.firstI, c.firstJ), 0);
        f.Touch(TouchKind::Up, f.Cell(c.firstI, c.firstJ), 1);
        f.RunFor(0.2f);
        EXPECT_FALSE(board.GetNode(c.firstI, c.firstJ)->item->drag) << c.name;
        PressAndDrag(f, 2, 1, {0.15f, 0, 0});
        f.RunUntilIdle();
        EXPECT_EQ(board.moveLeft, 19) << c.name;
        // A first piece still being dragged would make a swap of its own and a second sound.
        EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "SwapAudio"), 1) << c.name;
    }
}

TEST(BoardSwap, UnmovableNeighboursRefuseTheSwap) {
    for (const char* neighbour : {"cage", "chocolate"}) {
        const bool cage = std::string(neighbour) == "cage";
        // Column 2 is red in its other three rows, so the red from (2,1) would complete it. Only
        // the cage over (2,2), or the chocolate in it, stands in the way.
        BoardFixture f(LevelFromPicture({"gbrp", "pgrb", cage ? "grbp" : "gr1p", "bgrg"},
                                        {"....", "....", cage ? "..c." : "....", "...."}));
        Board& board = f.Ready();
        f.Drag(2, 1, 1, 0);
        f.RunUntilIdle();
        EXPECT_EQ(board.moveLeft, 20) << neighbour;
        EXPECT_EQ(f.Picture()[2][1], 'r') << neighbour;
    }
}

TEST(BoardSwap, ASwapWithoutLineSlidesBackAndCostsNothing) {
    BoardFixture f(LevelFromPicture(kFourByFour));
    Board& board = f.Ready();
    const auto before = f.Picture();
    // The swap turns row 0 into bgrp and leaves just two greens together at the top of column 1,
    // so there is no line.
    f.Drag(0, 0, 1, 0);
    f.RunUntilIdle();
    EXPECT_EQ(f.Picture(), before);
    EXPECT_EQ(board.moveLeft, 20);
    EXPECT_FALSE(board.lockSwap);
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "SwapBackAudio"), 1);
    EXPECT_EQ(board.GetNode(0, 0)->item->Position(), f.Cell(0, 0));

    BoardSettings anything;
    // With checkSwap off the same swap stands without a line and costs a move.
    anything.checkSwap = false;
    BoardFixture g(LevelFromPicture(kFourByFour), anything);
    g.Ready();
    g.Drag(0, 0, 1, 0);
    g.RunUntilIdle();
    EXPECT_EQ(g.board->moveLeft, 19);
    EXPECT_EQ(g.Picture()[0].substr(0, 2), "bg");
}

TEST(BoardSwap, SwapMarksTheMovedPieceByTheSwapDirection) {
    // Horizontal swap making a vertical four: the moved piece becomes a row breaker.
    BoardFixture f(LevelFromPicture(kFourByFour));
    Board& board = f.Ready();
    // Red lands on (2,2) and column 2 reads rrrr from top to bottom.
    f.Drag(2, 1, 1, 0);
    // At 0.3 s the moved piece is marked but still on its node, so next can be read before the
    // piece is replaced.
    f.RunFor(0.3f);
    Item* moved = board.GetNode(2, 2)->item;
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->destroying);
    EXPECT_EQ(moved->next, ITEM_TYPE::COOKIE_5_ROW_BREAKER);

    // Vertical swap making a horizontal four: column breaker.
    BoardFixture v(LevelFromPicture({"gbpg", "rrgr", "bgrb", "pbgp"}));
    v.Ready();
    // Red goes up from (2,2) to (1,2), and row 1 turns from rrgr into rrrr.
    v.Drag(2, 2, 0, 1);
    v.RunFor(0.3f);
    EXPECT_EQ(v.board->GetNode(1, 2)->item->next, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER);
}

TEST(BoardSwap, TutorialStepAllowsOneSwapFromEitherCell) {
    auto level = LevelFromPicture(Quilt(2, 9));
    level.level = 1;
    struct Case {
        int i, j, dx, dy;
        bool allowed;
    };
    // The allowed pair is (0,5) and (1,5), dragged down from the upper cell or up from the lower
    // one. The other two cases each touch one cell outside that pair.
    const Case cases[] = {{0, 5, 0, -1, true}, {1, 5, 0, 1, true}, {0, 4, 0, -1, false}, {0, 5, 1, 0, false}};
    BoardSettings anything;
    // Lines have no say with checkSwap off, so the move count shows only whether the tutorial let
    // the swap through.
    anything.checkSwap = false;
    for (const Case& c : cases) {
        BoardFixture f(level, anything);
        f.help.step = 2;
        f.Ready();
        f.Drag(c.i, c.j, c.dx, c.dy);
        f.RunUntilIdle();
        EXPECT_EQ(f.board->moveLeft, c.allowed ? 19 : 20) << c.i << "," << c.j;
    }
}

TEST(BoardSwap, RainbowWithCookieIsACombinationWithoutSwapMarking) {
    BoardFixture f(LevelFromPicture({"gbgb", "b@rg", "gbgb"}));
    Board& board = f.Ready();
    f.Drag(1, 1, 1, 0);
    f.RunFor(0.25f);
    EXPECT_EQ(board.moveLeft, 19);
    // After the swap row 1 reads br@g and no line exists anywhere, so the spent move and the
    // destroying come from the combination alone.
    EXPECT_EQ(board.state, GAME_STATE::DESTROYING_ITEMS);
    ASSERT_EQ(f.recorder.missions.size(), 1u);
    EXPECT_EQ(f.recorder.missions[0], 33);
    f.RunUntilIdle();
    for (const std::string& line : f.Picture()) EXPECT_EQ(line.find('@'), std::string::npos);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
}

}  // namespace
}  // namespace crumb::test
