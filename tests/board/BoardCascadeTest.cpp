#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

namespace crumb::test {
namespace {

// The special piece each cell's piece turns into when it breaks ('.' none).
std::vector<std::string> SpecialsToCome(Board& board) {
    std::vector<std::string> marked;
    for (int i = 0; i < board.Rows(); ++i) {
        std::string line;
        for (int j = 0; j < board.Columns(); ++j) {
            const Item* piece = board.GetNode(i, j)->item;
            line += piece->next == ITEM_TYPE::NONE ? '.' : CharOf(piece->next);
        }
        marked.push_back(line);
    }
    return marked;
}

TEST(BoardCascade, ALineOfThreeBreaksOnceAndScoresByWave) {
    BoardFixture f(LevelFromPicture({"gpbg", "rrrp", "gbgb"}));
    Board& board = f.Ready();
    board.dropTime = 1;
    board.FindMatches();
    EXPECT_EQ(board.destroyingItems, 3);
    EXPECT_EQ(board.matching, 1);
    f.RunUntilIdle();
    EXPECT_EQ(board.destroyingItems, 0);
    EXPECT_EQ(board.matching, 0);
    EXPECT_GE(board.score, 3 * 60);
    // Later waves score more: the total is a sum of wave x 60 per piece.
    EXPECT_EQ(board.score % 60, 0);
}

TEST(BoardCascade, AListThatCutsARowRunHasTheRowsSearchedAgain) {
    // The red column in column 2 comes first in the pass: its foot stands
    // inside the red row and becomes an X breaker. Breaking the column cuts the
    // row into two pairs, so the red column in column 3, whose middle stands
    // in the old row, finds no row run left to mark from.
    BoardFixture f(LevelFromPicture({"gbrgb", "bgrrg", "rrrrr", "bgbrg", "gbgbg"}));
    Board& board = f.Ready();
    board.FindMatches();
    EXPECT_EQ(SpecialsToCome(board), (std::vector<std::string>{".....", ".....", "..X..", ".....", "....."}));
    EXPECT_EQ(board.destroyingItems, 9);
}

TEST(BoardCascade, EveryCrossOfAPassBecomesAnXBreaker) {
    // The look for an X breaker stops at the first one it makes: the blue
    // cross, looked at after the red one starts to break, still gets its own.
    BoardFixture f(LevelFromPicture({"grgpyog", "rrryogp", "prpogyo", "yogpybg", "ogypbbb", "gpoygby"}));
    Board& board = f.Ready();
    board.FindMatches();
    const auto marks = SpecialsToCome(board);
    EXPECT_NE(marks[1][1], '.');
    EXPECT_NE(marks[4][5], '.');
    EXPECT_EQ(board.destroyingItems, 10);
}

TEST(BoardCascade, ACagedCookieLosesItsCageAndStays) {
    auto level = LevelFromPicture({"gpbg", "rrrp", "gbgb"}, {"....", ".c..", "...."});
    level.SetTarget(1, {TARGET_TYPE::CAGE, 1, 0});
    level.SetTarget(2, {TARGET_TYPE::SCORE, 1, 0});
    BoardFixture f(level);
    Board& board = f.Ready();
    Item* caged = board.GetNode(1, 1)->item;
    caged->next = ITEM_TYPE::COOKIE_5_BOMB_BREAKER;
    board.FindMatches();
    EXPECT_EQ(board.destroyingItems, 2);
    EXPECT_FALSE(board.GetNode(1, 1)->HasCage());
    EXPECT_TRUE(caged->destroying);
    EXPECT_EQ(board.target1Left, 0);
    f.RunFor(0.25f);
    EXPECT_FALSE(caged->destroying);
    ASSERT_TRUE(caged->alive);
    EXPECT_EQ(caged->next, ITEM_TYPE::COOKIE_5_BOMB_BREAKER);
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "CageExplodeAudio"), 1);
}

TEST(BoardCascade, ChocolateLosesOneLayerPerHit) {
    auto level = LevelFromPicture({"g3bg", "rrrp", "gbgb"});
    level.SetTarget(1, {TARGET_TYPE::CHOCOLATE, 5, 0});
    BoardFixture f(level);
    Board& board = f.Ready();
    board.FindMatches();
    f.RunFor(0.3f);
    Item* chocolate = board.GetNode(0, 1)->item;
    ASSERT_NE(chocolate, nullptr);
    EXPECT_EQ(chocolate->type, ITEM_TYPE::CHOCOLATE_2_LAYER);
    EXPECT_EQ(chocolate->Position(), f.Cell(0, 1));
    EXPECT_EQ(board.target1Left, 4);
    // The last layer leaves the cell empty.
    chocolate->SetType(ITEM_TYPE::CHOCOLATE_1_LAYER);
    chocolate->Destroy(false);
    f.RunFor(0.3f);
    EXPECT_NE(board.GetNode(0, 1)->item, chocolate);
}

TEST(BoardCascade, NeighbourHitsFollowTheBreakingPiece) {
    // A red cookie breaks beside a marshmallow, a blue rock candy and a red one.
    auto level = LevelFromPicture({"gKbg", "mrLp", "gbgb"}, {},
                                  {{'K', ITEM_TYPE::ROCK_CANDY_1}, {'L', ITEM_TYPE::ROCK_CANDY_5}});
    BoardFixture f(level);
    Board& board = f.Ready();
    board.GetNode(1, 1)->item->Destroy(false);
    board.Step();
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"....", "xxx.", "...."}));
    board.Step();  // the marshmallow does not pass the hit on
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"....", "xxx.", "...."}));
}

TEST(BoardGravity, AColumnFallsAsABlockAndRefillsFromAbove) {
    std::vector<std::string> column = {"b", "g", "o", "b", "g", "o", "b", "g", "o"};
    BoardFixture f(LevelFromPicture(column));
    Board& board = f.Ready();
    for (int i = 6; i < 9; ++i) {
        Node* node = board.GetNode(i, 0);
        node->item->alive = false;  // taken off without a destruction
        node->SetItem(nullptr);
    }
    Item* top = board.GetNode(0, 0)->item;
    board.Drop();
    EXPECT_EQ(board.GetNode(3, 0)->item, top);
    EXPECT_EQ(board.droppingItems, 9);
    for (int i = 0; i < 3; ++i) {
        const Vec3 start = board.GetNode(i, 0)->item->Position();
        EXPECT_NEAR(start.y, f.Cell(i - 3, 0).y, 1e-4f) << i;
    }
    // Three cells at 0.1 s each: every piece lands after 18 ticks.
    const Tick started = board.Now();
    while (board.droppingItems > 0) board.Step();
    EXPECT_EQ(board.Now() - started, 18 + 1);
}

TEST(BoardGravity, NewPiecesStartInsideAPassThroughTop) {
    BoardFixture f(LevelFromPicture({":", ":", "_", "_"}));
    Board& board = f.Ready();
    board.GenerateNewItems(true, Vec3{});
    EXPECT_NEAR(board.GetNode(3, 0)->item->Position().y, f.Cell(1, 0).y, 1e-4f);
    EXPECT_NEAR(board.GetNode(2, 0)->item->Position().y, f.Cell(0, 0).y, 1e-4f);
}

TEST(BoardGravity, APieceSlidesDiagonallyPastHoles) {
    BoardFixture f(LevelFromPicture({"g##", "#_#", "##_"}));
    Board& board = f.Ready();
    Item* piece = board.GetNode(0, 0)->item;
    board.SetDropTargets();
    board.GenerateNewItems(true, Vec3{});
    board.Move();
    ASSERT_EQ(board.GetNode(2, 2)->item, piece);
    ASSERT_EQ(piece->dropPath.size(), 3u);
    EXPECT_EQ(piece->dropPath[0], f.Cell(0, 0));
    EXPECT_EQ(piece->dropPath[1], f.Cell(1, 1));
    EXPECT_EQ(piece->dropPath[2], f.Cell(2, 2));
    board.DropItems();
    const Tick started = board.Now();
    // Halfway along the path it is at the middle cell; two cells of height take
    // 0.2 s, counted from the next frame, in which the fall begins.
    EXPECT_NEAR(piece->PositionAt(started + 1 + 6).x, f.Cell(1, 1).x, 1e-3f);
    while (board.droppingItems > 0) board.Step();
    EXPECT_EQ(board.Now() - started, 12 + 1);
    EXPECT_EQ(piece->Position(), f.Cell(2, 2));
}

TEST(BoardGravity, ASettledBoardDoesNotMove) {
    BoardFixture f(LevelFromPicture(Quilt(5, 5)));
    Board& board = f.Ready();
    const auto before = f.Picture();
    board.Drop();
    EXPECT_EQ(board.droppingItems, 0);
    EXPECT_EQ(f.Picture(), before);
    EXPECT_EQ(board.NextDueTick(), -1);
}

}  // namespace
}  // namespace crumb::test
