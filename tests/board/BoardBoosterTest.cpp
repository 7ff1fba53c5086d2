/*
 * Tests the boosters a player spends on a board: those picked from the bar during play and those
 * chosen before the level begins. A test sets the stocks in the recorder, readies the board and
 * its bar, clicks a button to arm a booster, then taps cells to use it. The recorder stands in for
 * the board's services, so stocks, popups, sounds and effects can be read back from it. Stocks are
 * set before Ready, which sets up the bar.
 */
#include "tests/board/BoardPicture.h"

#include "board/Booster.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace crumb::test {
namespace {

// A board with a booster bar and a player's store of stocks.
struct BoosterBoard {
    // The fixture first builds a board of its own, which is then replaced by one with the wanted
    // settings and a store of stocks. The level is copied into the fixture before it is moved into
    // the new board. The bar comes last, because it must be made from the board that stays.
    explicit BoosterBoard(BoardLevel level, BoardSettings settings = {}) : f(level) {
        BoardServices services;
        services.hud = &f.recorder;
        services.popups = &f.recorder;
        services.audio = &f.recorder;
        services.effects = &f.recorder;
        services.missions = &f.recorder;
        services.help = &f.help;
        services.results = &f.recorder;
        services.stocks = &f.recorder;
        f.board = std::make_unique<Board>(std::move(level), settings, f.random, services);
        bar = std::make_unique<Booster>(*f.board);
    }
    Board& Ready() {
        f.Ready();
        bar->SetUp();
        return *f.board;
    }
    // A touch down and up on one cell, then a twentieth of a second. That is long enough for the
    // board to take the touch, and short enough for a test to see pieces still breaking.
    void Tap(int i, int j) {
        f.Touch(TouchKind::Down, f.Cell(i, j));
        f.Touch(TouchKind::Up, f.Cell(i, j), 1);
        f.RunFor(0.05f);
    }
    // Declared before the bar, so it is destroyed after it: the fixture owns the board that the
    // bar was made from.
    BoardFixture f;
    std::unique_ptr<Booster> bar;
};

// The level number decides which booster buttons are shown, so most tests here use 30, where all
// of them are.
BoardLevel OnLevel(int number, std::vector<std::string> picture, std::vector<std::string> layers = {}) {
    auto level = LevelFromPicture(picture, layers);
    level.level = number;
    return level;
}

// Only the row breaker has a stock, yet the other buttons are expected too: showing depends on the
// level and not on the amount. Levels 6 and 7 pin the single breaker's first level exactly, while
// the other rows only bound theirs.
TEST(BoosterBar, ButtonsShowFromTheLevelThatTeachesThem) {
    struct Case {
        int level;
        bool single, row, column, rainbow, oven;
    };
    const Case cases[] = {
        {6, false, false, false, false, false}, {7, true, false, false, false, false},
        {14, true, true, false, false, false},  {18, true, true, true, true, false},
        {25, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        BoosterBoard b(OnLevel(c.level, {"bgo"}));
        b.f.recorder.stocks[BOOSTER_TYPE::ROW_BREAKER] = 4;
        b.Ready();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(b.bar->ButtonOf(BOOSTER_TYPE::SINGLE_BREAKER).shown, c.single);
        EXPECT_EQ(b.bar->ButtonOf(BOOSTER_TYPE::ROW_BREAKER).shown, c.row);
        EXPECT_EQ(b.bar->ButtonOf(BOOSTER_TYPE::COLUMN_BREAKER).shown, c.column);
        EXPECT_EQ(b.bar->ButtonOf(BOOSTER_TYPE::RAINBOW_BREAKER).shown, c.rainbow);
        EXPECT_EQ(b.bar->ButtonOf(BOOSTER_TYPE::OVEN_BREAKER).shown, c.oven);
        if (c.row) {
            EXPECT_EQ(b.bar->ButtonOf(BOOSTER_TYPE::ROW_BREAKER).amount, 4);
        }
    }
}

TEST(BoosterBar, SingleBreakerBreaksOnePieceAndCostsOne) {
    BoosterBoard b(OnLevel(30, {"bgo", "grb", "obg"}));
    b.f.recorder.stocks[BOOSTER_TYPE::SINGLE_BREAKER] = 2;
    Board& board = b.Ready();
    b.bar->SingleBoosterClick();
    EXPECT_EQ(board.booster, BOOSTER_TYPE::SINGLE_BREAKER);
    EXPECT_TRUE(b.bar->ButtonOf(BOOSTER_TYPE::SINGLE_BREAKER).active);
    EXPECT_FALSE(b.bar->ButtonOf(BOOSTER_TYPE::ROW_BREAKER).interactable);
    b.bar->RowBoosterClick();  // not interactable: nothing
    EXPECT_EQ(board.booster, BOOSTER_TYPE::SINGLE_BREAKER);

    const int moves = board.moveLeft;
    b.Tap(1, 1);
    // Read right after the tap, while the piece is still breaking. An x marks such a piece, and
    // its neighbours must be untouched.
    EXPECT_EQ(b.f.Destroying(), (std::vector<std::string>{"...", ".x.", "..."}));
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::SINGLE_BREAKER), 1);
    EXPECT_EQ(b.bar->ButtonOf(BOOSTER_TYPE::SINGLE_BREAKER).amount, 1);
    EXPECT_FALSE(b.bar->ButtonOf(BOOSTER_TYPE::SINGLE_BREAKER).active);
    EXPECT_TRUE(b.bar->ButtonOf(BOOSTER_TYPE::ROW_BREAKER).interactable);
    EXPECT_EQ(board.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(std::count(b.f.recorder.missions.begin(), b.f.recorder.missions.end(), 36), 1);
    // The moves are compared only once the board has settled, so a move charged late, during the
    // refill, would be noticed too.
    b.f.RunUntilIdle();
    EXPECT_EQ(board.moveLeft, moves) << "a booster takes no move";
    EXPECT_FALSE(board.lockSwap);
}

TEST(BoosterBar, CancellingCostsNothingAndAnEmptyStockOpensTheShop) {
    BoosterBoard b(OnLevel(30, {"bgo", "grb"}));
    b.f.recorder.stocks[BOOSTER_TYPE::COLUMN_BREAKER] = 1;
    b.f.recorder.stocks[BOOSTER_TYPE::RAINBOW_BREAKER] = 0;
    Board& board = b.Ready();
    b.bar->ColumnBoosterClick();
    // A second click on the armed booster puts it away. The stock is charged on use and not on
    // arming, so it is still 1.
    b.bar->ColumnBoosterClick();
    EXPECT_EQ(board.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::COLUMN_BREAKER), 1);
    EXPECT_TRUE(b.bar->ButtonOf(BOOSTER_TYPE::SINGLE_BREAKER).interactable);

    b.bar->RainbowBoosterClick();  // none in stock
    EXPECT_EQ(board.booster, BOOSTER_TYPE::NONE);
    // The popup state is what blocks the next click: the column breaker still has one in stock and
    // could otherwise be armed.
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    EXPECT_EQ(b.f.recorder.opened, (std::vector<std::string>{"RainbowBoosterPopup"}));
    b.bar->ColumnBoosterClick();  // while the popup is open: nothing
    EXPECT_EQ(board.booster, BOOSTER_TYPE::NONE);
}

TEST(BoosterBar, RowBreakerGoesLeftToRightATenthPerCellHolesIncluded) {
    // A hole, and a collectible that stays.
    BoosterBoard b(OnLevel(30, {"ooyoy", "b#kgo", "oyyoo"}));
    b.f.recorder.stocks[BOOSTER_TYPE::ROW_BREAKER] = 1;
    Board& board = b.Ready();
    b.bar->RowBoosterClick();
    // Only the touch down is sent, as the row breaker starts on it without waiting for the finger
    // to lift.
    b.f.Touch(TouchKind::Down, b.f.Cell(1, 0));
    // The tick on which each column was first seen breaking, or -1 for never. A piece breaks for
    // several ticks, so only the first sighting is kept.
    Tick first[5] = {-1, -1, -1, -1, -1};
    // The board advances one tick at a time, since a larger step would blur the spacing being
    // measured. Sixty ticks are a second, more than the 24 the last cell needs.
    for (int tick = 0; tick < 60; ++tick) {
        board.Step();
        const std::string row = b.f.Destroying()[1];
        for (int j = 0; j < 5; ++j)
            if (row[static_cast<std::size_t>(j)] == 'x' && first[j] < 0) first[j] = board.Now();
    }
    ASSERT_GE(first[0], 0);
    EXPECT_EQ(first[2], -1) << "the collectible is not broken";
    // At 60 ticks a second a tenth is 6 ticks. Column 3 comes 3 x 6 = 18 ticks after column 0,
    // although column 1 is a hole and column 2 keeps its piece: neither shortens the wait.
    EXPECT_EQ(first[3] - first[0], 18) << "three cells on, the hole included";
    EXPECT_EQ(first[4] - first[3], 6);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::ROW_BREAKER), 0);
    b.f.RunUntilIdle();
    EXPECT_EQ(b.f.Picture()[1][2], 'k');
    EXPECT_FALSE(board.lockSwap);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
}

TEST(BoosterBar, RainbowBreakerTakesOnlyAPlainCookieAndClearsItsColour) {
    BoosterBoard b(OnLevel(30, {"rgRg", "grgr", "kgrg"}));
    b.f.recorder.stocks[BOOSTER_TYPE::RAINBOW_BREAKER] = 1;
    Board& board = b.Ready();
    b.bar->RainbowBoosterClick();
    b.Tap(0, 2);  // a breaker
    b.Tap(2, 0);  // a collectible
    // The two refused taps leave the booster armed and the stock whole, so the player can simply
    // tap again.
    EXPECT_EQ(board.booster, BOOSTER_TYPE::RAINBOW_BREAKER);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::RAINBOW_BREAKER), 1);
    b.Tap(0, 0);
    EXPECT_EQ(board.booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::RAINBOW_BREAKER), 0);
    b.f.RunFor(1.0f);
    // The reds are at (0,0), (0,2), (1,1), (1,3) and (2,2), and the one at (0,2) is the breaker
    // that could not be chosen as the target.
    EXPECT_EQ(b.f.recorder.Count(b.f.recorder.effects, "Effects/Rainbow"), 5) << "every red piece, the breaker too";
}

TEST(BoosterBar, OvenSwapsAnyTwoPiecesInTwoTouches) {
    BoosterBoard b(OnLevel(30, {"bgob", "gobg", "obgo"}));
    b.f.recorder.stocks[BOOSTER_TYPE::OVEN_BREAKER] = 2;
    Board& board = b.Ready();
    b.bar->OvenBoosterClick();
    EXPECT_EQ(board.dropTime, 0);
    // The first tap only marks the piece and a second tap on it takes the mark away. Nothing is
    // charged until two different pieces have been chosen.
    b.Tap(0, 0);
    EXPECT_TRUE(board.GetNode(0, 0)->ovenActive);
    b.Tap(0, 0);
    EXPECT_FALSE(board.GetNode(0, 0)->ovenActive);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::OVEN_BREAKER), 2);

    const int moves = board.moveLeft;
    b.Tap(0, 0);
    b.Tap(2, 3);  // far apart, and no line forms
    b.f.RunUntilIdle();
    // Only the b at (0,0) and the o at (2,3) have changed places. An oven swap stands even though
    // it makes no line, and it costs one from the stock but no move.
    EXPECT_EQ(b.f.Picture(), (std::vector<std::string>{"ogob", "gobg", "obgb"}));
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::OVEN_BREAKER), 1);
    EXPECT_EQ(board.moveLeft, moves);
    EXPECT_FALSE(board.GetNode(0, 0)->ovenActive);
    EXPECT_FALSE(board.GetNode(2, 3)->ovenActive);
}

TEST(BoosterBar, TheOvensFirstWaveScoresNothing) {
    // Swapping the blue at (0,2) with the red at (1,2) lines up three reds.
    auto level = OnLevel(30, {"rrbg", "gbrg", "bgob"});
    level.usingColors = {1, 2, 3};  // the refill brings no red: no second wave of reds
    BoosterBoard b(level);
    b.f.recorder.stocks[BOOSTER_TYPE::OVEN_BREAKER] = 1;
    Board& board = b.Ready();
    b.bar->OvenBoosterClick();
    // After these two taps the top row reads rrrg, the only line on the board.
    b.Tap(0, 2);
    b.Tap(1, 2);
    // Step until the first wave has broken: its three pieces scored nothing.
    bool started = false;
    // Nothing is breaking before the wave starts either, so a count of zero ends the loop only
    // after something has been seen breaking.
    for (int tick = 0; tick < 120; ++tick) {
        board.Step();
        started = started || board.destroyingItems > 0;
        if (started && board.destroyingItems == 0) break;
    }
    ASSERT_TRUE(started);
    // Read before the refill can form another wave, which could score. The three crush sounds show
    // that the pieces really broke, so the zero does not come from a swap that did nothing.
    EXPECT_EQ(board.score, 0);
    EXPECT_EQ(b.f.recorder.Count(b.f.recorder.sounds, "CookieCrushAudio"), 3);
    b.f.RunUntilIdle();
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::OVEN_BREAKER), 0);
}

TEST(BoardBeginBooster, FiveMovesRainbowAndBombAreAppliedAndCharged) {
    BoardSettings settings;
    settings.beginFiveMoves = settings.beginRainbow = settings.beginBombBreaker = true;
    BoosterBoard b(OnLevel(30, {"bgob", "gobg", "obgo"}), settings);
    b.f.recorder.stocks[BOOSTER_TYPE::BEGIN_FIVE_MOVES] = 2;
    b.f.recorder.stocks[BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER] = 2;
    b.f.recorder.stocks[BOOSTER_TYPE::BEGIN_BOMB_BREAKER] = 2;
    Board& board = b.Ready();
    board.BeginBooster();
    EXPECT_EQ(board.moveLeft, board.Level().moves + 5);
    int rainbows = 0, bombs = 0;
    // Every cell of this picture holds a piece, so the item can be used without a null check. A
    // picture with holes would need one.
    for (const Node& node : board.nodes) {
        rainbows += IsRainbow(node.item->type) ? 1 : 0;
        bombs += IsBombBreaker(node.item->type) ? 1 : 0;
    }
    EXPECT_EQ(rainbows, 1);
    EXPECT_EQ(bombs, 1);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::BEGIN_FIVE_MOVES), 1);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER), 1);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), 1);
    // The rainbow's setting is cleared once it has been applied, unlike the one for the five
    // moves.
    EXPECT_FALSE(board.Settings().beginRainbow);
    EXPECT_TRUE(board.Settings().beginFiveMoves) << "kept for the plus-five popup";
}

// The begin pieces are placed before the start layout is cleaned of lines:
// the cleaning must recolour around them, never turn them back into cookies
// (the stock is spent on them).
TEST(BoardBeginBooster, TheCleaningOfTheStartLayoutKeepsTheBeginPieces) {
    // The layout and the places of the begin pieces are random, so many seeds are tried. Three
    // colours on six by six cells make lines in the start layout likely, which gives the cleaning
    // work to do.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        BoardSettings settings;
        settings.beginRainbow = settings.beginBombBreaker = true;
        auto level = OnLevel(30, {"......", "......", "......", "......", "......", "......"});
        level.usingColors = {1, 2, 3};
        level.cookieWeight = {1, 1, 1};
        // The plain fixture is enough, since no booster bar is used. It takes the seed, which
        // BoosterBoard does not.
        BoardFixture f(level, settings, seed);
        f.recorder.stocks[BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER] = 1;
        f.recorder.stocks[BOOSTER_TYPE::BEGIN_BOMB_BREAKER] = 1;
        // Start does the whole opening by itself: it places and charges the begin pieces and
        // cleans the layout, so BeginBooster is not called here.
        f.board->Start();
        int rainbows = 0, bombs = 0;
        for (const Node& node : f.board->nodes) {
            rainbows += IsRainbow(node.item->type) ? 1 : 0;
            bombs += IsBombBreaker(node.item->type) ? 1 : 0;
        }
        EXPECT_EQ(rainbows, 1) << seed;
        EXPECT_EQ(bombs, 1) << seed;
        EXPECT_EQ(f.recorder.Amount(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), 0) << seed;
        MatchTable lines;
        // No line of three may remain. Without this check, skipping the cleaning altogether would
        // also keep both pieces.
        f.board->GetMatches(FIND_DIRECTION::NONE, 3, lines);
        EXPECT_TRUE(lines.empty()) << seed;
    }
}

TEST(BoardBeginBooster, WithNoMovableCookieTheRainbowAndBombAreSkippedAndKept) {
    BoardSettings settings;
    settings.beginRainbow = settings.beginBombBreaker = true;
    // The only plain cookies, b and g, lie under the c layer, and the other four pieces are not
    // plain cookies. So no cell can take a begin piece, and the board must stay as it is with
    // nothing charged.
    BoosterBoard b(OnLevel(30, {"bgm", "Ckm"}, {"cc.", "..."}), settings);
    b.f.recorder.stocks[BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER] = 1;
    b.f.recorder.stocks[BOOSTER_TYPE::BEGIN_BOMB_BREAKER] = 1;
    Board& board = b.Ready();
    board.BeginBooster();
    EXPECT_EQ(b.f.Picture(), (std::vector<std::string>{"bgm", "Ckm"}));
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER), 1);
    EXPECT_EQ(b.f.recorder.Amount(BOOSTER_TYPE::BEGIN_BOMB_BREAKER), 1);
}

}  // namespace
}  // namespace crumb::test
