// The hint's search for a possible move, on a copy of the board read as
// column bitboards.
#include "board/HintSearch.h"

#include "board/Board.h"
#include "level/BoardLimits.h"

#include <algorithm>
#include <cassert>
#include <bit>
#include <cstdint>

namespace crumb {

// The searches read each cell's colour, and whether its piece can move, from
// bit columns copied from the board's cell record once per search. The
// colour search then tests a whole column of one colour with a few shifts
// and ands.
void HintSearch::Read(const Board& board) {
    static_assert(kMargin == BoardLimits::kHintMargin && BoardLimits::kRows + 2 * kMargin <= 64,
                  "a column and its margins fit one mask");
    static_assert(BoardLimits::kColours < CellRows::kColumnColors, "every colour has column masks");
    const BoardLevel& level = board.Level();
    rows_ = level.row;
    columns_ = level.column;
    const int stride = level.column + 2 * kMargin;
    if (colorsSeen_ != level.usingColors || stride_ != stride) {
        colorsSeen_ = level.usingColors;
        stride_ = stride;
        // One row for the movable pieces, one per colour searched.
        colorAt_.fill(-1);
        int colourRows = 0;
        for (const int c : level.usingColors)
            if (c >= 1 && c <= BoardLimits::kColours && colorAt_[static_cast<std::size_t>(c)] < 0)
                colorAt_[static_cast<std::size_t>(c)] = ++colourRows * stride;
        maskRows_ = colourRows + 1;
        for (std::size_t k = 0; k < kShapes.size(); ++k) {
            const Offset near = kShapes[k][1];  // the partner next to X
            shapeSide_[k] = near.dj < 0 ? 1u : near.dj > 0 ? 2u : near.di < 0 ? 4u : 8u;
        }
    }
    masks_.assign(static_cast<std::size_t>(maskRows_ * stride), 0);
    rainbows_.clear();
    breakers_.clear();
    if (board.nodes.size() != static_cast<std::size_t>(std::max(0, level.Cells()))) return;  // not laid out yet
    const CellRows& cells = board.CellRecord();
    assert(cells.ColumnsFit());
    std::uint64_t* const words = masks_.data() + kMargin;
    for (int j = 0; j < columns_; ++j) words[j] = cells.MovableColumn(j) << kMargin;
    for (const int c : level.usingColors) {
        if (c < 1 || c > BoardLimits::kColours) continue;
        for (int j = 0; j < columns_; ++j)
            words[colorAt_[static_cast<std::size_t>(c)] + j] = cells.ColorColumn(c, j) << kMargin;
    }
    for (int i = 0; i < rows_; ++i) {
        const CellRows::Kinds& kinds = cells.KindsOf(i);
        for (std::uint64_t listed = (kinds.rainbow | kinds.breaker) & kinds.movable; listed != 0; listed &= listed - 1) {
            const int j = std::countr_zero(listed);
            (kinds.rainbow >> j & 1 ? rainbows_ : breakers_).push_back(CellIndex(i, j));
        }
    }
}

// The board cell of a cell of the copy.
Item* HintSearch::PieceAt(const Board& board, int x) const {
    const int i = x / stride_ - kMargin, j = x % stride_ - kMargin;
    return board.nodes[static_cast<std::size_t>(board.NodeOrder(i, j))].item;
}

// Whether a piece stands at (i, j) that can move; nothing outside the board can.
bool HintSearch::MovableAt(int i, int j) const {
    if (i < 0 || j < 0 || i >= rows_ || j >= columns_) return false;
    return (masks_[static_cast<std::size_t>(j + kMargin)] >> (i + kMargin) & 1u) != 0;
}

// A rainbow that can move, with a piece beside it that can move too.
bool HintSearch::FindRainbow(const Board& board, std::vector<ItemRef>& out) const {
    for (const int x : rainbows_) {
        const int i = x / stride_ - kMargin, j = x % stride_ - kMargin;
        if (MovableAt(i, j - 1) || MovableAt(i, j + 1) || MovableAt(i - 1, j) || MovableAt(i + 1, j)) {
            out.emplace_back(PieceAt(board, x));
            return true;
        }
    }
    return false;
}

// Two breakers side by side that can both move: the neighbour (left, right,
// top, bottom, the first that serves), then the breaker of the scanned cell.
bool HintSearch::FindBreakers(const Board& board, std::vector<ItemRef>& out) const {
    const int s = stride_;
    const auto breaker = [this](int x) {
        return std::find(breakers_.begin(), breakers_.end(), x) != breakers_.end();
    };
    for (const int x : breakers_)
        for (const int side : {-1, 1, -s, s})
            if (breaker(x + side)) {
                out.emplace_back(PieceAt(board, x + side));
                out.emplace_back(PieceAt(board, x));
                return true;
            }
    return false;
}

// The moves that line up three through X, the cell a piece moves into: the
// piece that moves in, then its two partners, as offsets from X, in the order
// they are tried. The middle case comes after them.
const std::array<HintSearch::Move, 12> HintSearch::kShapes{{
    {{{1, 0}, {0, -1}, {0, -2}}},
    {{{-1, 0}, {0, -1}, {0, -2}}},
    {{{1, 0}, {0, 1}, {0, 2}}},
    {{{-1, 0}, {0, 1}, {0, 2}}},
    {{{0, 1}, {-1, 0}, {-2, 0}}},
    {{{0, 1}, {1, 0}, {2, 0}}},
    {{{0, -1}, {-1, 0}, {-2, 0}}},
    {{{0, -1}, {1, 0}, {2, 0}}},
    {{{0, -1}, {0, 1}, {0, 2}}},
    {{{0, 1}, {0, -1}, {0, -2}}},
    {{{-1, 0}, {1, 0}, {2, 0}}},
    {{{1, 0}, {-1, 0}, {-2, 0}}},
}};

// The first move of the colour that moves a piece into X, the cell at `bit`
// of the column whose masks `colour` and `movable` point at.
bool HintSearch::MoveAt(const std::uint64_t* colour, const std::uint64_t* movable, int bit, Move& move) const {
    const auto holds = [&](Offset o) { return (colour[o.dj] >> (bit + o.di) & 1u) != 0; };
    const auto canMove = [&](Offset o) { return (movable[o.dj] >> (bit + o.di) & 1u) != 0; };
    const Offset left{0, -1}, right{0, 1}, up{-1, 0}, down{1, 0};
    // The partners of a line stand two in a row on one side of X: which
    // sides have them is read once for all the lines.
    const auto pairOn = [&](Offset o) { return holds(o) && holds({2 * o.di, 2 * o.dj}); };
    const unsigned sides = (pairOn(left) ? 1u : 0u) | (pairOn(right) ? 2u : 0u) | (pairOn(up) ? 4u : 0u) |
                           (pairOn(down) ? 8u : 0u);
    for (std::size_t k = 0; sides != 0 && k < kShapes.size(); ++k) {
        if (!(sides & shapeSide_[k])) continue;
        if (holds(kShapes[k][0]) && canMove(kShapes[k][0])) {
            move = kShapes[k];
            return true;
        }
    }
    // The middle case: X between two pieces of the colour, with a third
    // beside it that can move in.
    const bool l = holds(left), r = holds(right), t = holds(up), b = holds(down);
    const int across = l + r, along = t + b;
    if (across + along == 3 && across == 1) {
        const Offset side = l ? left : right;
        if (!canMove(side)) return false;
        move = {side, up, down};
        return true;
    }
    if (across + along == 3 && across == 2) {
        const Offset side = t ? up : down;
        if (!canMove(side)) return false;
        move = {left, right, side};
        return true;
    }
    if (across + along != 4) return false;
    if (canMove(left)) move = {left, up, down};
    else if (canMove(right)) move = {right, up, down};
    else if (canMove(up)) move = {left, right, up};
    else if (canMove(down)) move = {left, right, down};
    else return false;
    return true;
}

namespace {
// The cells of a column that a piece of the colour can move into to line up
// three: where MoveAt finds a move, for the whole column at once. `colour`
// and `movable` point at the column's masks, [-2] to [2] the columns around.
std::uint64_t MovesInto(const std::uint64_t* colour, const std::uint64_t* movable) {
    const std::uint64_t here = colour[0], left = colour[-1], right = colour[1];
    const std::uint64_t up = here << 1, down = here >> 1;
    // The pieces of the colour beside X that can move into it.
    const std::uint64_t fromLeft = left & movable[-1], fromRight = right & movable[1];
    const std::uint64_t fromUp = (here & movable[0]) << 1, fromDown = (here & movable[0]) >> 1;
    // Two of the colour on one side, the third moving in from another side.
    const std::uint64_t lines = (left & colour[-2] & (fromDown | fromUp | fromRight)) |
                                (right & colour[2] & (fromDown | fromUp | fromLeft)) |
                                (up & here << 2 & (fromRight | fromLeft | fromDown)) |
                                (down & here >> 2 & (fromRight | fromLeft | fromUp));
    // The middle case: X between two of the colour, a third beside it moving
    // in; with three beside X it is the odd one that must move.
    const std::uint64_t across = (left ^ right) & up & down & (fromLeft | fromRight);
    const std::uint64_t along = (up ^ down) & left & right & (fromUp | fromDown);
    const std::uint64_t all = left & right & up & down & (fromLeft | fromRight | fromUp | fromDown);
    return lines | across | along | all;
}
}  // namespace

bool HintSearch::FindColor(const Board& board, std::span<const int> colors, std::vector<ItemRef>& out) const {
    // A cell with a piece that can move and one of the colour beside it is
    // searched; each such cell whose moves all fail empties out, so
    // only a move found at the first such cell keeps what out held.
    bool emptied = false;
    for (const int c : colors) {
        if (c < 1 || c > BoardLimits::kColours) continue;
        const int row = colorAt_[static_cast<std::size_t>(c)];
        if (row < 0) continue;  // not one of the level's colours: no piece of it is dealt
        for (int k = 0; k < columns_; ++k) {
            const std::uint64_t* const movable = masks_.data() + k + kMargin;
            const std::uint64_t* const colour = movable + row;
            const std::uint64_t here = colour[0], near = colour[-1] | colour[1] | here << 1 | here >> 1;
            const std::uint64_t searched = movable[0] & near;
            if (!searched) continue;
            for (std::uint64_t open = searched & MovesInto(colour, movable); open != 0; open &= open - 1) {
                const int bit = std::countr_zero(open);
                Move move;
                if (!MoveAt(colour, movable, bit, move)) continue;
                const std::uint64_t before = searched & ((1ull << bit) - 1);
                if (emptied || before != 0) out.clear();
                const int r = bit - kMargin;
                for (const Offset o : move) out.emplace_back(board.nodes[static_cast<std::size_t>(board.NodeOrder(r + o.di, k + o.dj))].item);
                return true;
            }
            emptied = true;
        }
    }
    if (emptied) out.clear();
    return false;
}

}  // namespace crumb
