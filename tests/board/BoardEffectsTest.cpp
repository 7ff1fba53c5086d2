/*
 * Checks which cells each breaker's explosion reaches, which pictures it shows, and how explosions
 * chain, pair up and hold the board's state. A test builds its board from a letter picture, then
 * breaks a piece directly or drags one onto its neighbour. It advances by single steps or short
 * runs and reads back the breaking cells, the recorder's lists or the board state. The length of
 * each run matters, because many checks look at a moment in the middle of an explosion.
 */
#include "tests/board/BoardPicture.h"
#include "tests/board/BoardTesting.h"

#include <gtest/gtest.h>

#include <set>

#include <algorithm>

namespace crumb::test {
namespace {

// Breaks the piece at (i, j) with `effect` on a quilt without lines and shows
// which cells its explosion reaches in the frame its shrinking starts.
std::vector<std::string> AreaOf(int rows, int columns, int i, int j, ITEM_TYPE type, BREAKER_EFFECT effect) {
    auto picture = Quilt(rows, columns);
    picture[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 'S';
    BoardFixture f(LevelFromPicture(picture, {}, {{'S', type}}));
    Board& board = f.Ready();
    Item& piece = *board.GetNode(i, j)->item;
    // Set by hand before the break, so the effects of swapped pairs, such as CROSS, can be tested
    // without a drag.
    piece.effect = effect;
    piece.Destroy(false);
    board.Step();
    return f.Destroying();
}

TEST(BoardEffects, EveryExplosionClearsItsArea) {
    using E = BREAKER_EFFECT;
    struct Case {
        const char* name;
        int i, j;
        ITEM_TYPE type;
        E effect;
        std::vector<std::string> area;
    };
    // Areas are clipped at the edges: a big column covers three columns, but only 0 and 1 when it
    // stands in column 0. Combined effects are unions. The line and X breaker at (1,1) takes row
    // 1, column 1 and both diagonals, so row 3 shows column 1 and the diagonal cell (3,3), and row
    // 4 shows column 1 and (4,4).
    const std::vector<Case> cases = {
        {"column breaker", 2, 2, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, E::NORMAL,
         {"..x..", "..x..", "..x..", "..x..", "..x.."}},
        {"column breaker in column 0", 1, 0, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, E::NORMAL,
         {"x....", "x....", "x....", "x....", "x...."}},
        {"row breaker", 1, 3, ITEM_TYPE::COOKIE_5_ROW_BREAKER, E::NORMAL,
         {".....", "xxxxx", ".....", ".....", "....."}},
        {"bomb in the corner", 0, 0, ITEM_TYPE::COOKIE_5_BOMB_BREAKER, E::NORMAL,
         {"xx...", "xx...", ".....", ".....", "....."}},
        {"bomb", 2, 2, ITEM_TYPE::COOKIE_5_BOMB_BREAKER, E::NORMAL,
         {".....", ".xxx.", ".xxx.", ".xxx.", "....."}},
        {"X breaker at the centre", 2, 2, ITEM_TYPE::COOKIE_5_X_BREAKER, E::NORMAL,
         {"x...x", ".x.x.", "..x..", ".x.x.", "x...x"}},
        {"X breaker in a corner", 0, 0, ITEM_TYPE::COOKIE_5_X_BREAKER, E::NORMAL,
         {"x....", ".x...", "..x..", "...x.", "....x"}},
        {"big column in column 0", 2, 0, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, E::BIG_COLUMN_BREAKER,
         {"xx...", "xx...", "xx...", "xx...", "xx..."}},
        {"big column in the last column", 2, 4, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, E::BIG_COLUMN_BREAKER,
         {"...xx", "...xx", "...xx", "...xx", "...xx"}},
        {"big row", 2, 1, ITEM_TYPE::COOKIE_5_ROW_BREAKER, E::BIG_ROW_BREAKER,
         {".....", "xxxxx", "xxxxx", "xxxxx", "....."}},
        {"cross of two line breakers", 1, 1, ITEM_TYPE::COOKIE_5_ROW_BREAKER, E::CROSS,
         {".x...", "xxxxx", ".x...", ".x...", ".x..."}},
        {"line and X breaker", 1, 1, ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, E::CROSS_X_BREAKER,
         {"xxx..", "xxxxx", "xxx..", ".x.x.", ".x..x"}},
        {"bomb and X breaker", 2, 2, ITEM_TYPE::COOKIE_5_BOMB_BREAKER, E::BOMB_X_BREAKER,
         {"x...x", ".xxx.", ".xxx.", ".xxx.", "x...x"}},
        {"a second breaker of a pair fires nothing", 2, 2, ITEM_TYPE::COOKIE_5_ROW_BREAKER, E::NONE,
         {".....", ".....", "..x..", ".....", "....."}},
    };
    for (const Case& c : cases) EXPECT_EQ(AreaOf(5, 5, c.i, c.j, c.type, c.effect), c.area) << c.name;

    // From the centre of a 9 x 9 board both diagonals are 9 cells long and share the middle one: 9
    // + 9 - 1 = 17.
    const auto nine = AreaOf(9, 9, 4, 4, ITEM_TYPE::COOKIE_2_X_BREAKER, E::NORMAL);
    int cells = 0;
    for (const auto& line : nine) cells += static_cast<int>(std::count(line.begin(), line.end(), 'x'));
    EXPECT_EQ(cells, 17);
}

TEST(BoardEffects, EveryBreakerShowsThePicturesOfItsColour) {
    using E = BREAKER_EFFECT;
    struct Case {
        ITEM_TYPE type;
        E effect;
        std::vector<std::string> shown, stripes;
    };
    // The effect chooses the stripes as well as the area: the row breaker with BIG_ROW_BREAKER
    // shows the big stripe. A bomb shows no stripe, an X breaker two, one for each diagonal.
    const Case cases[] = {
        {ITEM_TYPE::COOKIE_5_COLUMN_BREAKER, E::NORMAL, {"Effects/Striped (Red)"}, {"StripeAnim/StripeAnim5 0"}},
        {ITEM_TYPE::COOKIE_1_ROW_BREAKER, E::BIG_ROW_BREAKER, {"Effects/Striped (Blue)"},
         {"StripeAnim/BigStripeAnim1 90"}},
        {ITEM_TYPE::COOKIE_2_BOMB_BREAKER, E::NORMAL, {"Effects/Explosion (Green)"}, {}},
        {ITEM_TYPE::COOKIE_6_X_BREAKER, E::NORMAL, {"Effects/Striped (Yellow)"},
         {"StripeAnim/StripeAnim6 45", "StripeAnim/StripeAnim6 -45"}},
    };
    for (const Case& c : cases) {
        auto picture = Quilt(5, 5);
        picture[2][2] = 'S';
        BoardFixture f(LevelFromPicture(picture, {}, {{'S', c.type}}));
        Board& board = f.Ready();
        Item& piece = *board.GetNode(2, 2)->item;
        piece.effect = c.effect;
        piece.Destroy(false);
        board.Step();  // the breaker's own explosion; the pieces it reaches follow
        EXPECT_EQ(f.recorder.effects, c.shown) << static_cast<int>(c.type);
        EXPECT_EQ(f.recorder.stripes, c.stripes) << static_cast<int>(c.type);
    }
}

TEST(BoardEffects, BreakersInAnAreaFireOneFrameLater) {
    BoardFixture f(LevelFromPicture({"bgob", "gCbg", "obgo", "bRbg"}));
    Board& board = f.Ready();
    // The column breaker at (1,1) takes column 1, with the row breaker at (3,1) in it. That one is
    // only marked in the first frame; its own row 3 follows in the second.
    board.GetNode(1, 1)->item->Destroy(false);
    board.Step();
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{".x..", ".x..", ".x..", ".x.."}));
    board.Step();
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{".x..", ".x..", ".x..", "xxxx"}));
}

TEST(BoardEffects, ARainbowCaughtByAnAreaClearsARandomColour) {
    auto level = LevelFromPicture({"bgob", "g@bg", "oCgo", "bgbg"});
    // With a single colour to draw from, the random choice can only be 2, whatever the seed.
    level.usingColors = {2};
    level.cookieWeight = {1};
    BoardFixture f(level);
    Board& board = f.Ready();
    board.GetNode(2, 1)->item->Destroy(false);
    board.Step();
    EXPECT_EQ(board.state, GAME_STATE::DESTROYING_ITEMS);
    // The loop below would pass on an empty list without checking anything.
    ASSERT_FALSE(board.sameColorList.empty());
    for (const ItemRef& ref : board.sameColorList) EXPECT_EQ(ref.Get()->color, 2);
    f.RunUntilIdle();
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_TRUE(board.sameColorList.empty());
}

TEST(BoardEffects, SameColourRoutineRestartsOverTheLongerListAndKeepsTheStateItFound) {
    // Restarted, the routine must hand back the state the first start found,
    // not the DESTROYING_ITEMS it finds itself: during the bonus that would
    // give the board to the player and run the bonus a second time.
    for (const GAME_STATE found : {GAME_STATE::OPENING_POPUP, GAME_STATE::PRE_WIN_AUTO_PLAYING}) {
        BoardFixture f(LevelFromPicture(Quilt(4, 4)));
        Board& board = f.Ready();
        BoardTesting::PutInState(board, found);
        board.DestroyItemsSameColor(1);  // blue: 5 pieces, one each 0.1 s
        const std::size_t blue = board.sameColorList.size();
        // Two whole waits of 0.1 s fit into 0.25 s, so two pieces are broken when the second call
        // arrives.
        f.RunFor(0.25f);
        int broken = 0;
        // Entries stay in the list after their pieces break, so one whose piece is already gone
        // counts as broken too.
        for (const ItemRef& ref : board.sameColorList) broken += !ref || ref.Get()->destroying ? 1 : 0;
        EXPECT_EQ(broken, 2);
        board.DestroyItemsSameColor(2);
        EXPECT_EQ(board.sameColorList.size(), blue + 5);
        f.RunFor(3.0f);
        EXPECT_TRUE(board.sameColorList.empty());
        EXPECT_EQ(board.state, found) << static_cast<int>(found);
        // One picture for each listed piece over both starts, 5 + 5 = 10: the restart does not
        // show the pieces broken earlier a second time.
        EXPECT_EQ(f.recorder.Count(f.recorder.effects, "Effects/Rainbow"), static_cast<int>(blue + 5));
    }
}

// A same-colour routine and a changing one at once: the board stays theirs
// until the last ends, and then gets back the state the first found.
TEST(BoardEffects, TwoRainbowRoutinesAtOnceHoldTheBoardUntilBothEnd) {
    BoardFixture f(LevelFromPicture(Quilt(4, 4)));
    Board& board = f.Ready();
    BoardTesting::PutInState(board, GAME_STATE::PRE_WIN_AUTO_PLAYING);
    board.ChangeItemsType(2, ITEM_TYPE::COOKIE_1_BOMB_BREAKER);  // long: each breaker fires and settles in turn
    f.RunFor(0.05f);
    board.DestroyItemsSameColor(1);
    // Only changes of state are recorded, so the two entries expected at the end mean one unbroken
    // hold. If the routine that ends first gave the state back, PRE_WIN_AUTO_PLAYING would show up
    // while the other list still had entries, and the check inside the loop would fail.
    std::vector<GAME_STATE> seen;
    // Stops when the first state is back, or after 200 x 0.05 = 10 s if it never returns.
    for (int k = 0; k < 200 && (seen.empty() || seen.back() != GAME_STATE::PRE_WIN_AUTO_PLAYING); ++k) {
        f.RunFor(0.05f);
        if (seen.empty() || seen.back() != board.state) seen.push_back(board.state);
        if (board.state != GAME_STATE::DESTROYING_ITEMS) {
            EXPECT_TRUE(board.changingList.empty() && board.sameColorList.empty()) << "let go while one still works";
        }
    }
    EXPECT_EQ(seen, (std::vector<GAME_STATE>{GAME_STATE::DESTROYING_ITEMS, GAME_STATE::PRE_WIN_AUTO_PLAYING}));
}

// A rainbow clears one colour when an effect catches it; a second effect that
// reaches it while it is already breaking clears nothing more.
TEST(BoardEffects, ARainbowCaughtTwiceClearsOneColour) {
    // The cleared colour is random, and two clears could draw the same one by chance; several
    // seeds make it unlikely that a second clear goes unnoticed.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        // Every colour stands on the board, so each clear lists some pieces.
        BoardFixture f(LevelFromPicture({"bgoyp", "R@Rgo", "pybog"}), {}, seed);
        Board& board = f.Ready();
        board.Destroy(*board.GetNode(1, 0)->item, false);  // its row takes the rainbow and the other breaker
        // Long enough for the second breaker, which fires a frame after the first, to reach the
        // breaking rainbow, yet shorter than the 0.1 s between two breaks of the routine.
        f.RunFor(0.08f);
        std::set<int> colours;
        for (const ItemRef& ref : board.sameColorList)
            if (const Item* piece = ref.Get()) colours.insert(piece->color);
        EXPECT_EQ(colours.size(), 1u) << seed;
    }
}

TEST(BoardEffects, TwoLineBreakersSwappedCrossFromTheTouchedPiece) {
    BoardFixture f(LevelFromPicture({"bgob", "gRCg", "obgo", "bgbo"}));
    Board& board = f.Ready();
    f.Drag(1, 1, 1, 0);  // the row breaker moves to (1,2)
    f.RunFor(0.25f);
    EXPECT_EQ(board.moveLeft, 19);
    // The cross is centred on (1,2), where the dragged piece ended, and not on (1,1), where the
    // drag began.
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"..x.", "xxxx", "..x.", "..x."}));
    ASSERT_FALSE(f.recorder.missions.empty());
    EXPECT_EQ(f.recorder.missions.front(), 25);
}

TEST(BoardEffects, LineBreakerWithBombGrowsThenClearsThreeRows) {
    BoardSettings settings;
    // Sets how long the line breaker grows, so that the test can look once during the growth and
    // once after it.
    settings.changingTime = 0.5f;
    BoardFixture f(LevelFromPicture({"bgob", "obgo", "gRBg", "obgo", "bgbo"}), settings);
    Board& board = f.Ready();
    f.Drag(2, 1, 1, 0);
    f.RunFor(0.3f);
    Item* line = board.GetNode(2, 2)->item;
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->changing);
    EXPECT_EQ(line->effect, BREAKER_EFFECT::BIG_ROW_BREAKER);
    EXPECT_EQ(board.GetNode(2, 1)->item->type, ITEM_TYPE::COOKIE_5);  // the bomb, now a cookie
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"....", "....", "....", "....", "...."}));
    // Together with the 0.3 s above this outlasts the swap and the 0.5 s of growth. The big row
    // then takes row 2 and its neighbours, 1 and 3.
    f.RunFor(0.6f);
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"....", "xxxx", "xxxx", "xxxx", "...."}));
}

TEST(BoardEffects, TwoRainbowsClearTheBoardColumnByColumn) {
    BoardFixture f(LevelFromPicture({"bgob", "g@@g", "obgo"}));
    f.Ready();
    f.Drag(1, 1, 1, 0);
    f.RunFor(0.25f);
    // Column 0 goes first, while both rainbows in row 1 are already breaking.
    EXPECT_EQ(f.Destroying(), (std::vector<std::string>{"x...", "xxx.", "x..."}));
    f.RunFor(0.2f);
    // Row 0 shows how far the sweep has come, as it holds no rainbow: column 1 has been reached,
    // column 2 has not.
    EXPECT_EQ(f.Destroying()[0][1], 'x');
    EXPECT_EQ(f.Destroying()[0][2], '.');
    f.RunUntilIdle();
    EXPECT_EQ(f.recorder.missions[0], 33);
    EXPECT_EQ(f.recorder.missions[1], 30);
}

}  // namespace
}  // namespace crumb::test
