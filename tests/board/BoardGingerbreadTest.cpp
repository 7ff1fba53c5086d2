/*
 * Checks what gingerbread men do in a turn: they climb over the piece above, escape from the top
 * row and lose the level, or are created at the foot of a marker column. Climbing and creation
 * each happen at most once per turn, until the next touch-down allows them again. Most tests call
 * the two steps directly and clear generatingGingerbread themselves in place of that touch-down;
 * the escape test plays a real move instead.
 */
#include "tests/board/BoardPicture.h"

#include <gtest/gtest.h>

namespace crumb::test {
namespace {

const std::map<char, ITEM_TYPE> kGingerbread = {{'G', ITEM_TYPE::GINGERBREAD_5}};

// One kind of man and one marker column, 0, leave nothing to draw there, so whether a turn is
// skipped is the only chance left in creation.
BoardLevel GingerbreadLevel(std::initializer_list<const char*> items, std::initializer_list<const char*> layers = {}) {
    auto level = LevelFromPicture(items, layers, kGingerbread);
    level.SetTarget(1, {TARGET_TYPE::GINGERBREAD, 5, 0});
    level.usingGingerbreads = {ITEM_TYPE::GINGERBREAD_5};
    level.gingerbreadWeight = {1};
    level.gingerbreadMarkers = {0};
    level.maxGingerbread = 3;
    return level;
}

TEST(BoardGingerbread, ClimbsOverTheFirstMovablePieceAboveOrStays) {
    struct Case {
        const char* name;
        std::vector<std::string> items, cages, after;
    };
    // In the last case the result is that of the upper man going first: b G G becomes G b G, and
    // then the lower man climbs over the same cookie to give G G b. If the lower one went first,
    // he would be blocked by the man above him.
    const Case cases[] = {
        {"one cell up", {"b", "g", "G"}, {}, {"b", "G", "g"}},
        {"through a pass-through cell", {"b", ":", "G"}, {}, {"G", ":", "b"}},
        {"under a cage", {"b", "G"}, {".", "c"}, {"b", "G"}},
        {"under chocolate", {"1", "G"}, {}, {"1", "G"}},
        // Blocked above the pass-through cells: he has not escaped, he waits.
        {"pass-through, then chocolate", {"1", ":", "G"}, {}, {"1", ":", "G"}},
        {"under another man", {"1", "G", "G"}, {}, {"1", "G", "G"}},
        {"two in a column both climb", {"b", "G", "G"}, {}, {"G", "G", "b"}},
    };
    for (const Case& c : cases) {
        auto level = LevelFromPicture(c.items, c.cages, kGingerbread);
        level.SetTarget(1, {TARGET_TYPE::GINGERBREAD, 5, 0});
        BoardFixture f(level);
        Board& board = f.Ready();
        // True even where the man stays put: the result does not tell whether anyone moved.
        EXPECT_TRUE(board.MoveGingerbread()) << c.name;
        f.RunFor(0.5f);
        EXPECT_EQ(f.Picture(), c.after) << c.name;
        EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP) << c.name;
        EXPECT_EQ(board.moveLeft, level.moves) << c.name << ": a climb is no move";
        // Once per turn: a second call before the next touch-down does nothing.
        EXPECT_FALSE(board.MoveGingerbread()) << c.name;
    }
}

TEST(BoardGingerbread, NoTargetNoClimb) {
    auto level = LevelFromPicture({"b", "G"}, {}, kGingerbread);
    BoardFixture f(level);
    Board& board = f.Ready();
    // The cookie above is free to be climbed over, so only the missing target keeps him down.
    EXPECT_FALSE(board.MoveGingerbread());
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"b", "G"}));
}

// Two men on the top row; the swap makes a red line away from them.
BoardLevel TwoOnTop() {
    return GingerbreadLevel({"GGpyb", "ygbpr", "bpygr", "pygrb"});
}

TEST(BoardGingerbread, EscapesAtTheTopLoseTheLevelOnceWithMovesLeft) {
    BoardFixture f(TwoOnTop());
    Board& board = f.Ready();
    // Swaps the red at (3,3) with the blue at (3,4), which lines up red in rows 1 to 3 of column
    // 4. The men stand in columns 0 and 1, so nothing falls under them.
    f.Drag(3, 3, 1, 0);
    f.RunUntilIdle(30.0f);
    // Extra time in which a second popup or sound would show up in the counts below.
    f.RunFor(2.0f);
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    // Only the swap was paid for, so the level is lost through the escapes and not for lack of
    // moves.
    EXPECT_EQ(board.moveLeft, board.Level().moves - 1);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 1);
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "UIPopupLose"), 1);
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "gingerbreadExplode"), 2);
    EXPECT_TRUE(board.GingerbreadOnBoard().empty()) << "both turned into cookies";
    // No new man while the lose popup is open.
    EXPECT_TRUE(board.skipGenerateGingerbread);
    EXPECT_FALSE(board.GenerateGingerbread());
}

TEST(BoardGingerbread, CreationIsSkippedAtMostTwiceInARow) {
    int skippedTwice = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        BoardFixture f(GingerbreadLevel({"b", "g", "o"}), {}, seed);
        Board& board = f.Ready();
        int turn = 1;
        while (!board.GenerateGingerbread()) {
            // Attempts may fail on turns 1 and 2; a failure on turn 3 breaks the limit and ends
            // the test, which also bounds the loop.
            ASSERT_LT(turn, 3) << seed;
            board.generatingGingerbread = false;  // what the next touch-down does
            ++turn;
        }
        skippedTwice += turn == 3 ? 1 : 0;
        EXPECT_EQ(board.skipGingerbreadCount, 0) << seed;
        EXPECT_EQ(f.Picture(), (std::vector<std::string>{"b", "g", "G"})) << seed;
        // One creation per turn.
        EXPECT_FALSE(board.GenerateGingerbread()) << seed;
    }
    // At least one seed must have needed the third turn, or the limit would never have been put to
    // the test.
    EXPECT_GT(skippedTwice, 0);
}

TEST(BoardGingerbread, TheFootOfAMarkerColumnTurnsOnlyWhenItMay) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        int maxOnBoard;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"a breaker turns", {"b", "C"}, 3, {"b", "G"}},
        {"below a man, pass-through between", {"G", ":", "b"}, 3, {"G", ":", "b"}},
        {"an obstacle stays", {"b", "2"}, 3, {"b", "2"}},
        {"a collectible stays", {"b", "k"}, 3, {"b", "k"}},
        {"enough men on the board", {"G", "b"}, 1, {"G", "b"}},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            auto level = LevelFromPicture(c.items, {}, kGingerbread);
            level.SetTarget(1, {TARGET_TYPE::GINGERBREAD, 5, 0});
            level.usingGingerbreads = {ITEM_TYPE::GINGERBREAD_5};
            level.gingerbreadWeight = {1};
            level.gingerbreadMarkers = {0};
            level.maxGingerbread = c.maxOnBoard;
            BoardFixture f(level, {}, seed);
            Board& board = f.Ready();
            // Up to two turns may be skipped, so three are needed to be sure of one real attempt.
            // Where a man is made early, the later turns find him at the foot and change nothing.
            for (int turn = 0; turn < 3; ++turn) {
                board.GenerateGingerbread();
                board.generatingGingerbread = false;
            }
            EXPECT_EQ(f.Picture(), c.after) << c.name;
        }
    }
}

// An attempt that finds the foot of its marker column empty makes no man and
// does not use up the turn's one creation: once a piece stands there, it turns.
TEST(BoardGingerbread, AnEmptyFootDoesNotUseUpTheTurnsCreation) {
    BoardFixture f(GingerbreadLevel({"b", "_"}));
    Board& board = f.Ready();
    board.skipGingerbreadCount = 2;  // this turn does not skip
    EXPECT_FALSE(board.GenerateGingerbread());
    // The flag must stay clear here, since a set one would make the second attempt below fail.
    EXPECT_FALSE(board.generatingGingerbread);
    board.Drop();
    f.RunFor(1.0f);
    ASSERT_NE(board.GetNode(1, 0)->item, nullptr);
    // Set again so that the second attempt does not depend on the count the first one left.
    board.skipGingerbreadCount = 2;
    EXPECT_TRUE(board.GenerateGingerbread());
    EXPECT_TRUE(board.GetNode(1, 0)->item->IsGingerbread());
}

TEST(BoardGingerbread, WithoutMarkersNoneIsCreated) {
    auto level = GingerbreadLevel({"b", "g"});
    // The target, the kind of man and the maximum stay in place, so the empty marker list is all
    // that differs from a level that creates men.
    level.gingerbreadMarkers.clear();
    BoardFixture f(level);
    Board& board = f.Ready();
    for (int turn = 0; turn < 4; ++turn) EXPECT_FALSE(board.GenerateGingerbread());
    EXPECT_EQ(f.Picture(), (std::vector<std::string>{"b", "g"}));
}

}  // namespace
}  // namespace crumb::test
