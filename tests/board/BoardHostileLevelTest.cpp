// What a careless or hostile level file may make the board count: weights
// past 32 bits, endless cascades, huge targets.
#include "tests/board/BoardPicture.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <stdexcept>
#include <string>

namespace crumb::test {
namespace {

constexpr int kMost = std::numeric_limits<int>::max();

// Weights that add up past 2^31 (and to 2^32) once wrapped the draw's total:
// the rarest colour came up most, or the draw divided by zero.
TEST(BoardHostileLevel, WeightsAddingPast32BitsKeepTheirOdds) {
    struct Case {
        const char* name;
        std::vector<int> weights;
        int rareColour;
    };
    const Case cases[] = {
        {"past 2^31", {1, kMost, kMost}, 1},
        {"exactly 2^32", {kMost, kMost, 2}, 3},
        {"past a table of tickets", {kMost, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardLevel level;
        level.usingColors = {1, 2, 3};
        level.usingColors.resize(c.weights.size());
        level.cookieWeight = c.weights;
        const CookieTickets tickets(level);
        Random byLevel(5), byTickets(5);
        std::map<int, int> seen;
        for (int n = 0; n < 400; ++n) {
            const ITEM_TYPE drawn = level.RandomCookie(byLevel);
            ASSERT_EQ(tickets.Draw(byTickets), drawn);
            ++seen[ColorOf(drawn)];
        }
        EXPECT_LE(seen[c.rareColour], 1);
    }
}

// Two colours weighted 10 : 1 line up at nearly every refill: the cascade
// ran for three hours of game time while the score wrapped. It now ends the
// level with a logged error after a bounded number of waves.
TEST(BoardHostileLevel, ACascadeThatNeverSettlesEndsTheLevel) {
    std::vector<std::string> picture(9, std::string(9, '.'));
    picture[8] = "bbb......";
    auto level = LevelFromPicture(picture);
    level.usingColors = {1, 2};
    level.cookieWeight = {10, 1};
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 500000, 2});
    BoardFixture f(level);
    Board& board = f.Ready();
    crumb::testing::LogLines log;
    board.FindMatches();
    f.RunUntilIdle(600.0f);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 1);
    EXPECT_NE(log.Text().find("the cascade went on for 200 waves"), std::string::npos) << log.Text();
    EXPECT_GT(board.score, 0);
    EXPECT_LT(board.Now(), 600 * kTicksPerSecond);
}

// Sums that a file's huge numbers once wrapped: the score, the marshmallows a
// level wants, the gingerbread men still to come, the collectibles the
// refill may bring in (a list with an entry per missing piece).
TEST(BoardHostileLevel, HugeCountsNeitherWrapNorFillMemory) {
    {
        BoardFixture f(LevelFromPicture({"gbrp", "pgrb", "grbp", "bgrg"}));
        Board& board = f.Ready();
        board.score = kMost - 10;
        f.Drag(2, 1, 1, 0);
        f.RunUntilIdle();
        EXPECT_EQ(board.score, kMost);
    }
    {
        auto level = LevelFromPicture({"bgr", "gmb", "rbg"});
        level.SetTarget(1, {TARGET_TYPE::MARSHMALLOW, kMost, 0});
        level.SetTarget(2, {TARGET_TYPE::MARSHMALLOW, kMost, 0});
        level.marshmallowMoreThanTarget = kMost;
        BoardFixture f(level);
        EXPECT_TRUE(f.Ready().CheckGenerateMarshmallow());
    }
    {
        auto level = LevelFromPicture({"bgr", "grb", "rbg"});
        level.SetTarget(1, {TARGET_TYPE::GINGERBREAD, kMost, 0});
        level.SetTarget(2, {TARGET_TYPE::GINGERBREAD, kMost, 0});
        level.usingGingerbreads = {ITEM_TYPE::GINGERBREAD_1};
        level.gingerbreadWeight = {1};
        level.gingerbreadMarkers = {1};
        level.maxGingerbread = 1;
        BoardFixture f(level);
        Board& board = f.Ready();
        for (int turn = 0; turn < 3 && board.GingerbreadOnBoard().empty(); ++turn) board.GenerateGingerbread();
    }
    {
        auto level = LevelFromPicture({"bgr", "grb", "rbg"});
        level.SetTarget(1, {TARGET_TYPE::COLLECTIBLE, kMost, 1});
        level.SetTarget(2, {TARGET_TYPE::COLLECTIBLE, kMost - 1, 2});
        level.collectibleMaxOnBoard = 2;
        level.collectibleCollectColumnMarkers = {1};
        BoardFixture f(level);
        const auto kinds = f.Ready().CheckGenerateCollectible();
        EXPECT_EQ(kinds.size(), 18u);  // nine a kind: the cells of the board
    }
}

// The loader refuses boards larger than the board's masks hold, and the board
// refuses them too rather than search them wrongly; the largest one plays.
TEST(BoardHostileLevel, ABoardLargerThanTheMasksHoldIsRefused) {
    struct Size {
        int rows, columns;
        bool held;
    };
    for (const Size size : {Size{9, 10, false}, Size{61, 9, false}, Size{60, 9, true}}) {
        SCOPED_TRACE(std::to_string(size.rows) + " x " + std::to_string(size.columns));
        const BoardLevel level = LevelFromPicture(Quilt(size.rows, size.columns));
        if (size.held) {
            BoardFixture f(level);
            EXPECT_TRUE(f.Ready().Idle());
            continue;
        }
        Random random(1);
        try {
            Board board(level, {}, random);
            ADD_FAILURE() << "the board took the level";
        } catch (const std::invalid_argument& refused) {
            EXPECT_THAT(refused.what(), ::testing::HasSubstr("larger than the 9 columns and 60 rows the board holds"));
        }
    }
}

}  // namespace
}  // namespace crumb::test
