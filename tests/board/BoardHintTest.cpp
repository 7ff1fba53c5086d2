#include "tests/board/BoardPicture.h"
#include "tests/board/SearchLists.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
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

// ---- The searches held up against their rules, read cell by cell ----

using Move = std::vector<std::pair<int, int>>;

// The lines through X in the order the colour search tries them: the piece
// that moves in, then its partners, as (row, column) steps from X.
constexpr int kLines[12][3][2] = {
    {{1, 0}, {0, -1}, {0, -2}}, {{-1, 0}, {0, -1}, {0, -2}}, {{1, 0}, {0, 1}, {0, 2}},   {{-1, 0}, {0, 1}, {0, 2}},
    {{0, 1}, {-1, 0}, {-2, 0}}, {{0, 1}, {1, 0}, {2, 0}},     {{0, -1}, {-1, 0}, {-2, 0}}, {{0, -1}, {1, 0}, {2, 0}},
    {{0, -1}, {0, 1}, {0, 2}},  {{0, 1}, {0, -1}, {0, -2}},   {{-1, 0}, {1, 0}, {2, 0}},   {{1, 0}, {-1, 0}, {-2, 0}},
};

struct RuleReader {
    const Board& board;
    const Item* At(int i, int j) const {
        const Node* node = board.GetNode(i, j);
        return node ? node->item : nullptr;
    }
    bool Holds(int i, int j, int color) const {
        const Item* piece = At(i, j);
        return piece && piece->Matchable() && piece->color == color;
    }
    bool Moves(int i, int j) const {
        const Item* piece = At(i, j);
        return piece && piece->Movable();
    }
    bool Listed(int i, int j, bool rainbow) const {
        const Item* piece = At(i, j);
        return Moves(i, j) && (rainbow ? piece->type == ITEM_TYPE::COOKIE_RAINBOW : IsBreaker(piece->type));
    }
};

// The colour's first move, columns left to right, each from the top.
Move FirstMoveByRule(const Board& board, int color) {
    const RuleReader read{board};
    for (int j = 0; j < board.Columns(); ++j)
        for (int i = 0; i < board.Rows(); ++i) {
            if (!read.Moves(i, j)) continue;
            const auto holds = [&](int di, int dj) { return read.Holds(i + di, j + dj, color); };
            const auto moves = [&](int di, int dj) { return read.Moves(i + di, j + dj); };
            const auto at = [&](int di, int dj) { return std::pair{i + di, j + dj}; };
            for (const auto& line : kLines) {
                const auto [mi, mj] = line[0];
                if (holds(line[1][0], line[1][1]) && holds(line[2][0], line[2][1]) && holds(mi, mj) && moves(mi, mj))
                    return {at(mi, mj), at(line[1][0], line[1][1]), at(line[2][0], line[2][1])};
            }
            // X between two of the colour, a third moving in from beside it.
            const bool l = holds(0, -1), r = holds(0, 1), t = holds(-1, 0), b = holds(1, 0);
            if (l + r == 1 && t && b) {
                const int dj = l ? -1 : 1;
                if (moves(0, dj)) return {at(0, dj), at(-1, 0), at(1, 0)};
            } else if (t + b == 1 && l && r) {
                const int di = t ? -1 : 1;
                if (moves(di, 0)) return {at(0, -1), at(0, 1), at(di, 0)};
            } else if (l && r && t && b) {
                if (moves(0, -1)) return {at(0, -1), at(-1, 0), at(1, 0)};
                if (moves(0, 1)) return {at(0, 1), at(-1, 0), at(1, 0)};
                if (moves(-1, 0)) return {at(0, -1), at(0, 1), at(-1, 0)};
                if (moves(1, 0)) return {at(0, -1), at(0, 1), at(1, 0)};
            }
        }
    return {};
}

// The first rainbow in board order with a piece beside it that can move; the
// first breaker with a breaker beside it (left, right, above, below).
Move FirstSpecialByRule(const Board& board, bool rainbow) {
    const RuleReader read{board};
    const std::pair<int, int> sides[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (int i = 0; i < board.Rows(); ++i)
        for (int j = 0; j < board.Columns(); ++j) {
            if (!read.Listed(i, j, rainbow)) continue;
            for (const auto& [di, dj] : sides) {
                if (rainbow && read.Moves(i + di, j + dj)) return {{i, j}};
                if (!rainbow && read.Listed(i + di, j + dj, false)) return {{i + di, j + dj}, {i, j}};
            }
        }
    return {};
}

// Cookies of all six colours, with holes, marshmallows, chocolate, rainbows,
// breakers and cages strewn over them by `seed`.
BoardLevel StrewnCookies(int rows, int cols, std::uint64_t seed, bool specials) {
    std::vector<std::string> items(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cols), 'b'));
    std::vector<std::string> layers(items.size(), std::string(static_cast<std::size_t>(cols), '.'));
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    const auto draw = [&state](int n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n));
    };
    const std::string kinds = specials ? "bgoprybgoprybgopry#m2@@CRB" : "bgoprybgoprybgopry#m2";
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t j = 0; j < items[i].size(); ++j) {
            items[i][j] = kinds[static_cast<std::size_t>(draw(static_cast<int>(kinds.size())))];
            if (items[i][j] != '#' && draw(8) == 0) layers[i][j] = 'c';
        }
    return LevelFromPicture(items, layers);
}

// Every colour searched alone, so the colour order drawn plays no part.
TEST(BoardHintSearch, AgreesWithTheRulesOnStrewnBoards) {
    const std::pair<int, int> sizes[] = {{9, 9}, {8, 9}, {6, 7}, {12, 5}, {1, 9}, {17, 1}, {60, 3}, {60, 9}};
    for (const auto& [rows, cols] : sizes)
        for (std::uint64_t seed = 1; seed <= 5; ++seed)
            for (const bool specials : {false, true})
                for (const int color : {1, 3, 5}) {
                    BoardLevel level = StrewnCookies(rows, cols, seed, specials);
                    level.usingColors = {color};
                    BoardFixture f(level, {}, seed);
                    Board& board = f.Ready();
                    const std::string what = std::to_string(rows) + " x " + std::to_string(cols) + ", seed " +
                                             std::to_string(seed) + ", colour " + std::to_string(color);
                    const Move rainbow = FirstSpecialByRule(board, true), breakers = FirstSpecialByRule(board, false);
                    EXPECT_EQ(board.GetHintByRainbowItem(), !rainbow.empty()) << what;
                    EXPECT_EQ(HintInOrder(board), rainbow) << what;
                    board.hintItems.clear();
                    EXPECT_EQ(board.GetHintByBreaker(), !breakers.empty()) << what;
                    EXPECT_EQ(HintInOrder(board), breakers) << what;
                    board.hintItems.clear();
                    const Move move = FirstMoveByRule(board, color);
                    EXPECT_EQ(board.GetHintByColor(), !move.empty()) << what;
                    EXPECT_EQ(HintInOrder(board), move) << what;
                }
}

// The tallest board the board holds: a column fills its search word but for
// the margins, so moves and neighbours at the first and the last row are
// found, and nothing past them.
TEST(BoardHintSearch, TheTallestBoardToItsFirstAndLastRows) {
    struct Planted {
        const char* name;
        std::vector<std::pair<std::pair<int, int>, char>> items, layers;
        Move hint;
    };
    const Planted cases[] = {
        {"the first row", {{{0, 0}, 'r'}, {{0, 1}, 'r'}, {{1, 2}, 'r'}}, {}, {{1, 2}, {0, 1}, {0, 0}}},
        {"a column ending on the last row", {{{58, 0}, 'r'}, {{59, 0}, 'r'}, {{57, 1}, 'r'}}, {}, {{57, 1}, {58, 0}, {59, 0}}},
        {"the middle case on the last rows", {{{57, 1}, 'r'}, {{59, 1}, 'r'}, {{58, 0}, 'r'}}, {}, {{58, 0}, {57, 1}, {59, 1}}},
        {"the last row", {{{59, 0}, 'r'}, {{59, 1}, 'r'}, {{58, 2}, 'r'}}, {}, {{58, 2}, {59, 1}, {59, 0}}},
        {"a rainbow on the last row, free above", {{{59, 0}, '@'}}, {{{59, 1}, 'c'}}, {{59, 0}}},
        {"a rainbow on the last row with nothing free", {{{59, 0}, '@'}}, {{{58, 0}, 'c'}, {{59, 1}, 'c'}}, {}},
    };
    for (const Planted& c : cases) {
        std::vector<std::string> items = Quilt(60, 3), layers(60, "...");
        for (const auto& [cell, kind] : c.items) items[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)] = kind;
        for (const auto& [cell, kind] : c.layers) layers[static_cast<std::size_t>(cell.first)][static_cast<std::size_t>(cell.second)] = kind;
        BoardFixture f(RedOnly(items, layers));
        Board& board = f.Ready();
        EXPECT_EQ(board.FindHint(), !c.hint.empty()) << c.name;
        EXPECT_EQ(HintInOrder(board), c.hint) << c.name;
    }
}

// A board with an open target and the hint cycle on.
BoardFixture HintingBoard(std::vector<std::string> picture, std::vector<std::string> layers = {},
                          float hintDelay = 2.0f) {
    auto level = LevelFromPicture(picture, layers);
    level.usingColors = {1, 2, 3};
    level.SetTarget(1, {TARGET_TYPE::COOKIE, 99, 5});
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
    ASSERT_TRUE(board.OpenSettings());
    board.Hint();
    f.RunFor(4.0f);
    EXPECT_EQ(board.checkHintCall, 1);  // waiting for the popup to close
    EXPECT_FALSE(Shaking(board));

    board.CloseSettings();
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
    level.SetTarget(1, {TARGET_TYPE::SCORE, 0, 0});
    BoardSettings settings;
    settings.showHint = true;
    BoardFixture won(level, settings);
    won.Ready().Hint();
    won.RunFor(3.0f);
    EXPECT_TRUE(won.recorder.opened.empty());
    EXPECT_EQ(won.board->state, GAME_STATE::WAITING_USER_SWAP);
}

TEST(BoardDeadBoard, ABoardThatCanNeverMoveEndsAsLost) {
    // Two pieces: no line can ever form, whatever the colours.
    BoardFixture f = HintingBoard({"bg"});
    Board& board = f.Ready();
    testing::LogLines log;
    board.Hint();
    f.RunFor(60.0f);
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    EXPECT_TRUE(board.Lost());
    EXPECT_FALSE(board.lockSwap);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 1);
    ASSERT_EQ(f.recorder.results.size(), 1u);
    EXPECT_FALSE(f.recorder.results[0].won);
    const std::vector<std::string> errors = log.Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& line) { return line.find("the level ends as lost") != line.npos; }));
    // It does not try again and again while the player looks at the popup.
    f.RunFor(30.0f);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "NoMatchesdPopup"), 1);
    // More moves on it: recoloured again, lost again.
    ASSERT_TRUE(board.ContinueAfterLoss(5));
    f.RunFor(60.0f);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "NoMatchesdPopup"), 2);
    EXPECT_EQ(f.recorder.Count(f.recorder.opened, "LosePopup"), 2);
}

}  // namespace
}  // namespace crumb::test
