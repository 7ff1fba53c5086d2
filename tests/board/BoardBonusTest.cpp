#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <set>

namespace crumb::test {
namespace {

TEST(BoardBonus, RandomItemsArePlainCookiesDrawnWithoutRepeats) {
    // Only r, g, b and y count as plain here, so a request for 9 yields 4 and one for -1 yields
    // none. C and @ are the two special pieces; m and 2 belong to neither group.
    BoardFixture f(LevelFromPicture({"rgCm", "b2@y"}));
    Board& board = f.Ready();
    for (int number : {-1, 0, 2, 4, 9}) {
        const std::vector<Item*> drawn = board.GetRandomItems(number);
        EXPECT_EQ(static_cast<int>(drawn.size()), std::clamp(number, 0, 4)) << number;
        const std::set<Item*> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), drawn.size()) << number;
        for (const Item* piece : drawn) EXPECT_TRUE(piece->IsCookie()) << number;
    }
    const std::vector<Item*> specials = board.GetAllSpecialItems();
    ASSERT_EQ(specials.size(), 2u);
    EXPECT_EQ(specials[0], board.GetNode(0, 2)->item) << "board order";
    EXPECT_EQ(specials[1], board.GetNode(1, 2)->item);
}

// A red line on the first move meets the only target; a breaker waits in the corner.
BoardLevel WonOnFirstMove(int moves) {
    auto level = LevelFromPicture({"gpbgC", "rrbrg", "gbgpb", "pgbgp"});
    level.moves = moves;
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 3, 5});
    return level;
}

TEST(BoardBonus, RemainingMovesBecomeBreakersAndEverySpecialPieceFires) {
    struct Case {
        int moves;
        int leftAfter;  // moves the bonus could not spend: 19 plain cookies stand on the board
    };
    // With 30 moves the drag leaves 29; 19 go to the plain cookies and 10 remain. With 4, the
    // remaining 3 are all converted, and with 1 there is nothing to convert.
    for (const Case c : {Case{1, 0}, Case{4, 0}, Case{30, 10}}) {
        BoardFixture f(WonOnFirstMove(c.moves));
        Board& board = f.Ready();
        // Moves the b at (1,2) one cell to the right, which brings the r from (1,3) next to the
        // two reds at the row's start.
        f.Drag(1, 2, 1, 0);
        f.RunFor(60.0f);
        EXPECT_EQ(f.recorder.Count(f.recorder.opened, "WinPopup"), 1) << c.moves;
        EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP) << c.moves;
        EXPECT_EQ(board.moveLeft, c.leftAfter) << c.moves;
        // One for the move, then one per converted cookie.
        EXPECT_EQ(f.recorder.movesShown, -c.moves + c.leftAfter) << c.moves;
        // The last move won: nothing converted, but the corner breaker still fired.
        EXPECT_TRUE(board.GetAllSpecialItems().empty()) << c.moves;
        EXPECT_EQ(board.matching, 0) << c.moves;
        EXPECT_EQ(board.destroyingItems, 0) << c.moves;
        EXPECT_GT(board.score, 0) << c.moves;
    }
}

// A tap at any moment of the bonus cuts the rest of the show short: the win
// popup follows within a moment, once, with every move spent and every special
// piece fired, and the end popups are not shown after the tap.
TEST(BoardBonus, ATapFastForwardsTheRestOfTheBonus) {
    const float kWholeBonus = [] {
        BoardFixture f(WonOnFirstMove(8));
        f.Ready();
        f.Drag(1, 2, 1, 0);
        for (int k = 0; k < 400 && !f.board->BonusRunning(); ++k) f.RunFor(0.05f);
        const Tick start = f.board->Now();
        while (f.recorder.Count(f.recorder.opened, "WinPopup") == 0 && f.board->Now() < start + 60 * kTicksPerSecond)
            f.RunFor(0.05f);
        return static_cast<float>(f.board->Now() - start) / kTicksPerSecond;
    }();
    ASSERT_GT(kWholeBonus, 6.0f);
    for (const float tapAt : {0.2f, 1.0f, 2.2f, 2.9f, 4.0f, kWholeBonus - 1.5f}) {
        BoardFixture f(WonOnFirstMove(8));
        Board& board = f.Ready();
        EXPECT_FALSE(board.FastForwardBonus()) << "no bonus yet";
        f.Drag(1, 2, 1, 0);
        for (int k = 0; k < 400 && !board.BonusRunning(); ++k) f.RunFor(0.05f);
        ASSERT_TRUE(board.BonusRunning());
        f.RunFor(tapAt);
        const std::size_t openedBefore = f.recorder.opened.size();
        ASSERT_TRUE(board.FastForwardBonus()) << tapAt;
        EXPECT_FALSE(board.FastForwardBonus()) << "already fast";
        const Tick tapped = board.Now();
        while (f.recorder.Count(f.recorder.opened, "WinPopup") == 0 && board.Now() < tapped + 30 * kTicksPerSecond)
            f.RunFor(0.05f);
        const float afterTap = static_cast<float>(board.Now() - tapped) / kTicksPerSecond;
        EXPECT_LT(afterTap, 4.0f) << tapAt;
        f.RunFor(5.0f);
        EXPECT_EQ(f.recorder.Count(f.recorder.opened, "WinPopup"), 1) << tapAt;
        EXPECT_EQ(f.recorder.results.size(), 1u) << tapAt;
        // After the tap only the win popup opens, and what was open is closed.
        for (std::size_t k = openedBefore; k < f.recorder.opened.size(); ++k)
            EXPECT_EQ(f.recorder.opened[k], "WinPopup") << tapAt;
        for (const char* popup : {"CompletedPopup", "EndGameParticlePopup", "EndGameBearPopup"})
            EXPECT_LE(f.recorder.Count(f.recorder.opened, popup),
                      f.recorder.Count(f.recorder.closed, std::string(popup) + "(Clone)")) << tapAt << " " << popup;
        EXPECT_EQ(board.moveLeft, 0) << tapAt;
        EXPECT_TRUE(board.GetAllSpecialItems().empty()) << tapAt;
        EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP) << tapAt;
        EXPECT_FALSE(board.BonusRunning()) << tapAt;
        EXPECT_EQ(board.matching, 0) << tapAt;
        EXPECT_EQ(board.destroyingItems, 0) << tapAt;
        EXPECT_FALSE(board.FastForwardBonus()) << "over";
    }
}

TEST(BoardResult, AWinIsReportedOnceWithItsStarsCoinsAndTargets) {
    // The star scores are 100, 200, 300; the bonus coins 10, 20, 30.
    struct Case {
        const char* name;
        int starsBefore, score;
        int star;
        bool isNewStar;
        int coins;
    };
    const Case cases[] = {
        {"first win, below one star", 0, 99, 0, true, 0},
        {"first win, exactly two stars", 0, 200, 2, true, 20},
        {"first win, three stars", 0, 300, 3, true, 30},
        {"replay of a level with stars", 1, 350, 3, false, 0},
    };
    for (const Case& c : cases) {
        auto level = LevelFromPicture({"rgb"});
        level.level = 5;
        level.score1Star = 100, level.score2Star = 200, level.score3Star = 300;
        level.SetTarget(1, {TARGET_TYPE::COOKIE, 4, 5});
        BoardFixture f(level);
        f.recorder.starsBefore = c.starsBefore;
        Board& board = f.Ready();
        board.TargetLeft(1) = 1;
        board.moveLeft = 2;
        board.score = c.score;
        board.SaveLevelInfo();
        EXPECT_EQ(board.star, c.star) << c.name;
        EXPECT_EQ(board.isNewStar, c.isNewStar) << c.name;
        ASSERT_EQ(f.recorder.results.size(), 1u) << c.name;
        const LevelResult& r = f.recorder.results[0];
        EXPECT_TRUE(r.won) << c.name;
        EXPECT_EQ(r.level, 5) << c.name;
        EXPECT_EQ(r.score, c.score) << c.name;
        EXPECT_EQ(r.star, c.star) << c.name;
        EXPECT_EQ(r.isNewStar, c.isNewStar) << c.name;
        EXPECT_EQ(r.bonusCoins, c.coins) << c.name;
        EXPECT_EQ(r.moveLeft, 2) << c.name;
        EXPECT_EQ(r.targets[0].type, TARGET_TYPE::COOKIE) << c.name;
        EXPECT_EQ(r.targets[0].amount, 4) << c.name;
        EXPECT_EQ(r.targets[0].collected, 3) << c.name;
    }
}

// The whole level played: the bonus ends in one report of a win, and a level
// lost on its last move in one report of a loss.
TEST(BoardResult, APlayedLevelReportsOneResult) {
    for (const bool win : {true, false}) {
        auto level = WonOnFirstMove(1);
        if (!win) level.target1Amount = 4;
        BoardFixture f(level);
        f.Ready();
        f.Drag(1, 2, 1, 0);
        f.RunFor(60.0f);
        ASSERT_EQ(f.recorder.results.size(), 1u) << win;
        EXPECT_EQ(f.recorder.results[0].won, win);
        EXPECT_EQ(f.recorder.results[0].targets[0].collected, 3) << win;
        if (!win) {
            EXPECT_EQ(f.recorder.results[0].star, 0);
        }
    }
}

TEST(BoardBonus, TheStarArcsUpAndRightBetweenItsEnds) {
    const Vec3 from{0, 0, 0}, to{2, -4, 0};
    EXPECT_EQ(BonusStarArc(from, to, 0.0f), from);
    // Times past the end are held at 1, so the star does not overshoot.
    EXPECT_EQ(BonusStarArc(from, to, 1.5f), BonusStarArc(from, to, 1.0f));
    // The straight midpoint would be (1, -2); the arc passes one unit to its right and one above.
    const Vec3 middle = BonusStarArc(from, to, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 2.0f);
    EXPECT_FLOAT_EQ(middle.y, -1.0f);
}

}  // namespace
}  // namespace crumb::test
