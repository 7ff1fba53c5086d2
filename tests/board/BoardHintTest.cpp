#include "tests/board/BoardPicture.h"
#include "tests/board/SearchLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

namespace crumb::test {
namespace {

using Cells = std::set<std::pair<int, int>>;

Cells HintCells(const Board& board) {
    Cells cells;
    for (const ItemRef& ref : board.hintItems)
        if (const Item* piece = ref.Get()) cells.emplace(piece->node->i, piece->node->j);
    return cells;
}

// Only red is searched, so the fillers never make a hint of their own.
BoardLevel RedOnly(std::vector<std::string> picture, std::vector<std::string> layers = {}) {
    auto level = LevelFromPicture(picture, layers);
    level.usingColors = {5};
    return level;
}

struct ColorCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> layers;
    Cells hint;  // empty: no colour hint at all
};

const ColorCase kColorCases[] = {
    {"BelowIntoRowEnd", {"rrb", "ggr"}, {}, {{1, 2}, {0, 0}, {0, 1}}},
    {"AboveIntoRowEnd", {"ggr", "rrb"}, {}, {{0, 2}, {1, 0}, {1, 1}}},
    {"BelowIntoRowStart", {"brr", "rgg"}, {}, {{1, 0}, {0, 1}, {0, 2}}},
    {"AboveIntoRowStart", {"rgg", "brr"}, {}, {{0, 0}, {1, 1}, {1, 2}}},
    {"RightIntoColumnEnd", {"rg", "rg", "br"}, {}, {{2, 1}, {0, 0}, {1, 0}}},
    {"RightIntoColumnStart", {"br", "rg", "rg"}, {}, {{0, 1}, {1, 0}, {2, 0}}},
    {"LeftIntoColumnEnd", {"gr", "gr", "rb"}, {}, {{2, 0}, {0, 1}, {1, 1}}},
    {"LeftIntoColumnStart", {"rb", "gr", "gr"}, {}, {{0, 0}, {1, 1}, {2, 1}}},
    {"AlongTheRowFromTheLeft", {"rbrr"}, {}, {{0, 0}, {0, 2}, {0, 3}}},
    {"AlongTheRowFromTheRight", {"rrbr"}, {}, {{0, 0}, {0, 1}, {0, 3}}},
    {"DownTheColumnFromAbove", {"r", "b", "r", "r"}, {}, {{0, 0}, {2, 0}, {3, 0}}},
    {"UpTheColumnFromBelow", {"r", "r", "b", "r"}, {}, {{0, 0}, {1, 0}, {3, 0}}},
    // The middle case: a piece moves in between a pair standing either side.
    {"MiddleSideIntoColumnGap", {"gr", "rb", "gr"}, {}, {{1, 0}, {0, 1}, {2, 1}}},
    {"MiddleAboveIntoRowGap", {"grb", "rbr"}, {}, {{1, 0}, {1, 2}, {0, 1}}},
    {"MiddleFourWithLeftCaged", {"brb", "rgr", "brb"}, {"...", "c..", "..."}, {{1, 2}, {0, 1}, {2, 1}}},
    {"MiddleSideCaged", {"gr", "rb", "gr"}, {"..", "c.", ".."}, {}},
    // A caged piece never moves in, and a caged cell is never swapped away.
    {"CagedMover", {"rrb", "ggr"}, {"...", "..c"}, {}},
    {"CagedTarget", {"rrb", "ggr"}, {"..c", "..."}, {}},
    // Caged partners break where they stand, so they still serve.
    {"CagedPartners", {"rrb", "ggr"}, {"cc.", "..."}, {{1, 2}, {0, 0}, {0, 1}}},
    {"HolesAreEmpty", {"r#r", "grg"}, {}, {}},
};

class BoardHintColor : public ::testing::TestWithParam<ColorCase> {};

TEST_P(BoardHintColor, FindsTheOneMoveOfItsColour) {
    const ColorCase& c = GetParam();
    BoardFixture f(RedOnly(c.picture, c.layers));
    Board& board = f.Ready();
    EXPECT_EQ(board.GetHintByColor(), !c.hint.empty());
    EXPECT_EQ(HintCells(board), c.hint);
}

INSTANTIATE_TEST_SUITE_P(Patterns, BoardHintColor, ::testing::ValuesIn(kColorCases),
                         [](const auto& info) { return std::string(info.param.name); });


// Which move the colour search takes and how it lists it: the columns left to
// right, each from the top; at a cell the lines in their fixed order before
// the middle case; in hintItems the piece that moves in, then its partners
// from X outwards (the middle case: its sides left, right, top, bottom).
TEST(BoardHintSearch, TheColourSearchTakesTheFirstMoveInItsOrder) {
    const HintCase cases[] = {
        {"the piece that moves in, then the nearer partner", {"rrb", "ggr"}, {}, {{1, 2}, {0, 1}, {0, 0}}},
        {"from below before from above", {"ggr", "rrb", "ggr"}, {}, {{2, 2}, {1, 1}, {1, 0}}},
        {"a caged piece below leaves it to the one above",
         {"ggr", "rrb", "ggr"},
         {"...", "...", "..c"},
         {{0, 2}, {1, 1}, {1, 0}}},
        {"a column further left first, however low",
         {"ggrrb", "rgggr", "rgbgg", "brggg"},
         {},
         {{3, 1}, {2, 0}, {1, 0}}},
        {"a line before the middle case at one cell", {"grgg", "rbrr", "grgg"}, {}, {{2, 1}, {1, 2}, {1, 3}}},
        {"middle case across a gap in a row", {"grb", "rbr"}, {}, {{1, 0}, {1, 2}, {0, 1}}},
        {"middle case of four, the left one caged",
         {"brb", "rgr", "brb"},
         {"...", "c..", "..."},
         {{1, 2}, {0, 1}, {2, 1}}},
    };
    for (const HintCase& c : cases) {
        BoardFixture f(RedOnly(c.picture, c.layers));
        Board& board = f.Ready();
        ASSERT_TRUE(board.GetHintByColor()) << c.name;
        EXPECT_EQ(HintInOrder(board), c.hint) << c.name;
    }
}

TEST(BoardHintSearch, ARainbowThatCanMoveComesFirstThenTwoBreakers) {
    // A red line is ready one swap away, two breakers touch, a rainbow stands
    // free at the bottom right.
    BoardFixture f(RedOnly({"rrbg", "ggrC", "gbgR", "bgb@"}));
    Board& board = f.Ready();
    ASSERT_TRUE(board.FindHint());
    EXPECT_EQ(HintCells(board), (Cells{{3, 3}}));

    board.hintItems.clear();
    ASSERT_TRUE(board.GetHintByBreaker());
    // The neighbour first, then the breaker of the scanned cell.
    ASSERT_EQ(board.hintItems.size(), 2u);
    EXPECT_EQ(board.hintItems[0].Get(), board.GetNode(2, 3)->item);
    EXPECT_EQ(board.hintItems[1].Get(), board.GetNode(1, 3)->item);
}

TEST(BoardHintSearch, CagedRainbowsAndBreakersAreNoHint) {
    BoardFixture f(RedOnly({"@gC", "bgR"}, {"c.c", "..."}));
    Board& board = f.Ready();
    EXPECT_FALSE(board.GetHintByRainbowItem());
    EXPECT_FALSE(board.GetHintByBreaker());
    EXPECT_TRUE(board.hintItems.empty());
}

// A board with an open target and the hint cycle on.
BoardFixture HintingBoard(std::vector<std::string> picture, std::vector<std::string> layers = {},
                          float hintDelay = 2.0f) {
    auto level = LevelFromPicture(picture, layers);
    level.usingColors = {1, 2, 3};
    level.targets[0] = {TARGET_TYPE::COOKIE, 99, 5};
    BoardSettings settings;
    settings.showHint = true;
    settings.hintDelay = hintDelay;
    return BoardFixture(level, settings);
}

bool Shaking(const Board& board) {
    for (const Node& node : board.nodes)
        if (node.item && node.item->RotationAt(board.Now()) != 0.0f) return true;
    return false;
}

TEST(BoardHintCycle, ShakesTheHintAfterTheDelayAndNeverWhileAPopupIsOpen) {
    BoardFixture f = HintingBoard({"bbo", "ggb", "oog"});
    Board& board = f.Ready();
    board.state = GAME_STATE::OPENING_POPUP;
    board.Hint();
    f.RunFor(4.0f);
    EXPECT_EQ(board.checkHintCall, 1);  // waiting for the popup to close
    EXPECT_FALSE(Shaking(board));

    board.state = GAME_STATE::WAITING_USER_SWAP;
    f.RunFor(0.2f);
    ASSERT_EQ(HintCells(board).size(), 3u);
    f.RunFor(1.7f);
    EXPECT_FALSE(Shaking(board)) << "the delay has not passed";
    bool shook = false;
    for (int k = 0; k < 30; ++k) {
        f.RunFor(1.0f / 60);
        shook = shook || Shaking(board);
    }
    EXPECT_TRUE(shook);
    // Only the hint's pieces turn.
    for (const Node& node : board.nodes) {
        if (!HintCells(board).contains({node.i, node.j})) {
            EXPECT_EQ(node.item->RotationAt(board.Now()), 0.0f);
        }
    }

    // Hiding turns them back within 0.2 s and empties the hint.
    board.HideHint();
    EXPECT_TRUE(board.hintItems.empty());
    f.RunFor(0.25f);
    EXPECT_FALSE(Shaking(board));
}

TEST(BoardHintCycle, OneCheckAtATimeAndNothingWithHintsOff) {
    BoardFixture f = HintingBoard({"bbo", "ggb", "oog"});
    Board& board = f.Ready();
    board.Hint();
    board.Hint();
    board.Hint();
    f.RunFor(0.1f);
    EXPECT_EQ(board.showHintCall, 1);
    EXPECT_EQ(board.checkHintCall, 0);
    EXPECT_EQ(board.hintItems.size(), 3u);

    auto level = LevelFromPicture({"bbo", "ggb"});
    BoardFixture off(level);
    off.Ready().Hint();
    off.RunFor(10.0f);
    EXPECT_TRUE(off.board->hintItems.empty());
    EXPECT_EQ(off.board->showHintCall, 0);
}

// Three colours, no line one swap away.
const std::vector<std::string> kDeadBoard = {"bgbg", "ogob", "bboo", "obgb"};

TEST(BoardDeadBoard, PopupSlideOutRecolourUntilAMoveExistsSlideBack) {
    // A breaker, a marshmallow and a caged cookie keep kind and place.
    std::vector<std::string> picture = kDeadBoard;
    picture[0][0] = 'C';
    picture[3][3] = 'm';
    BoardFixture f = HintingBoard(picture, {"....", "....", "..c.", "...."});
    Board& board = f.Ready();
    ASSERT_FALSE(board.FindHint());
    board.hintItems.clear();
    const Item* caged = board.GetNode(2, 2)->item;
    const ITEM_TYPE cagedType = caged->type;

    board.Hint();
    f.RunFor(0.1f);
    EXPECT_EQ(board.state, GAME_STATE::NO_MATCHES_REGENERATING);
    EXPECT_TRUE(board.lockSwap);
    EXPECT_EQ(f.recorder.opened, (std::vector<std::string>{"NoMatchesdPopup"}));
    EXPECT_EQ(f.recorder.Count(f.recorder.sounds, "UIPopupNoMatches"), 1);
    f.RunFor(1.0f);
    EXPECT_EQ(f.recorder.closed, (std::vector<std::string>{"NoMatchesdPopup(Clone)"}));
    EXPECT_EQ(board.OffsetX(), 0.0f) << "the board waits half a second before it slides";
    f.RunFor(0.55f);
    EXPECT_LT(board.OffsetX(), -5.0f) << "one screen width to the left";
    EXPECT_EQ(board.state, GAME_STATE::NO_MATCHES_REGENERATING);

    ASSERT_TRUE(f.board->RunUntilIdle(30.0));
    EXPECT_EQ(board.OffsetX(), 0.0f);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_FALSE(board.lockSwap);
    board.hintItems.clear();
    EXPECT_TRUE(board.GetHintByColor());
    EXPECT_EQ(f.Picture()[0][0], 'C');
    EXPECT_EQ(f.Picture()[3][3], 'm');
    EXPECT_EQ(board.GetNode(2, 2)->item, caged);
    EXPECT_EQ(caged->type, cagedType);
}

TEST(BoardDeadBoard, NoPopupWhenEveryTargetIsMet) {
    auto level = LevelFromPicture(kDeadBoard);
    level.usingColors = {1, 2, 3};
    level.targets[0] = {TARGET_TYPE::SCORE, 0, 0};
    BoardSettings settings;
    settings.showHint = true;
    BoardFixture won(level, settings);
    won.Ready().Hint();
    won.RunFor(3.0f);
    EXPECT_TRUE(won.recorder.opened.empty());
    EXPECT_EQ(won.board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST(BoardDeadBoard, ABoardThatCanNeverMoveGivesUpAndLetsThePlayerGo) {
    // Two pieces: no line can ever form, whatever the colours.
    BoardFixture f = HintingBoard({"bg"});
    Board& board = f.Ready();
    board.Hint();
    ASSERT_TRUE(f.board->RunUntilIdle(60.0));
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_FALSE(board.lockSwap);
    // It does not try again and again while the player looks at it.
    f.RunFor(30.0f);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "NoMatchesdPopup"), 1);
}

}  // namespace
}  // namespace crumb::test
