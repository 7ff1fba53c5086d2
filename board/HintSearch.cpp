// The hint's search for a possible move, on a copy of the board read as
// column bitboards.
#include "board/HintSearch.h"

#include "board/Board.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace crumb {

namespace {
// What the searches ask of a piece's type.
struct HintKind {
    bool movable = false;  // before a cage is taken into account
    bool matchable = false;
    bool listed = false;  // a rainbow or a breaker: the searches keep lists of those
    bool rainbow = false;
};
HintKind HintKindOf(ITEM_TYPE type) {
    const bool rainbow = type == ITEM_TYPE::COOKIE_RAINBOW;
    return {Movable(type, false), Matchable(type), rainbow || IsBreaker(type), rainbow};
}
}  // namespace

// The searches read each cell's colour, and whether its piece can move, from
// bit columns made once per search. The colour search then tests a whole
// column of one colour with a few shifts and ands.
void HintSearch::Read(const Board& board) {
    const BoardLevel& level = board.Level();
    const std::vector<Node>& nodes = board.nodes;
    rows_ = level.row;
    columns_ = level.column;
    const int rows = level.row, cols = level.column, stride = cols + 2 * kMargin;
    const int bands = std::max(1, (rows + kBandRows - 1) / kBandRows);
    if (colorsSeen_ != level.usingColors || stride_ != stride) {
        colorsSeen_ = level.usingColors;
        stride_ = stride;
        // One row for the movable pieces, one per colour searched, one for the rest.
        colorAt_.fill(-1);
        int colourRows = 0;
        for (const int c : level.usingColors)
            if (c >= 0 && c < 32 && colorAt_[static_cast<std::size_t>(c)] < 0)
                colorAt_[static_cast<std::size_t>(c)] = ++colourRows * stride;
        maskRows_ = colourRows + 2;
        for (int& at : colorAt_)
            if (at < 0) at = (maskRows_ - 1) * stride;
        for (std::size_t k = 0; k < kShapes.size(); ++k) {
            const Offset near = kShapes[k][1];  // the partner next to X
            shapeSide_[k] = near.dj < 0 ? 1u : near.dj > 0 ? 2u : near.di < 0 ? 4u : 8u;
        }
    }
    const int otherAt = (maskRows_ - 1) * stride;
    const auto size = static_cast<std::size_t>(bands * maskRows_ * stride);
    if (masks_.size() != size) masks_.assign(size, 0);
    rainbows_.clear();
    breakers_.clear();
    if (nodes.size() != static_cast<std::size_t>(std::max(0, level.Cells()))) return;  // not laid out yet
    std::fill(masks_.begin(), masks_.end(), 0);
    if (bands == 1 && ReadFromColumns(board)) return;
    const Node* node = nodes.data();
    for (int i = 0; i < rows; ++i) {
        const int band = i / kBandRows;
        const std::uint64_t bit = 1ull << (i - band * kBandRows + kMargin);
        std::uint64_t* word = masks_.data() + band * maskRows_ * stride + kMargin;
        const Node* const rowStart = node;
        for (const Node* const end = node + cols; node != end; ++node, ++word) {
            const Item* piece = node->item;
            if (!piece) continue;
            const HintKind kind = HintKindOf(piece->type);
            const Node* home = piece->node;
            const bool movable = kind.movable && !(home && home->cage.type == CAGE_TYPE::CAGE_1);  // as Item::Movable
            const auto color = static_cast<unsigned>(piece->color);
            word[0] |= movable ? bit : 0;
            word[kind.matchable && color < 32u ? colorAt_[color] : otherAt] |= bit;
            // Rainbows and breakers are few: one test passes the others.
            if (movable && kind.listed)
                (kind.rainbow ? rainbows_ : breakers_).push_back(CellIndex(i, static_cast<int>(node - rowStart)));
        }
    }
    if (bands > 1) JoinBands(bands);
}

// The board keeps its column bitboards: a board of one band copies them.
bool HintSearch::ReadFromColumns(const Board& board) {
    const BoardLevel& level = board.Level();
    const CellRows& cells = board.CellRecord();
    const int rows = level.row, cols = level.column;
    if (cols >= 64 || !cells.ColumnsFit()) return false;
    std::uint64_t* const words = masks_.data() + kMargin;
    for (int j = 0; j < cols; ++j) words[j] = cells.MovableColumn(j) << kMargin;
    // A colour searched past those with column masks is held by no piece.
    for (const int c : level.usingColors)
        if (c >= 0 && c < CellRows::kColumnColors)
            for (int j = 0; j < cols; ++j)
                words[colorAt_[static_cast<std::size_t>(c)] + j] = cells.ColorColumn(c, j) << kMargin;
    for (int i = 0; i < rows; ++i) {
        const CellRows::Kinds& kinds = cells.KindsOf(i);
        for (std::uint64_t listed = (kinds.rainbow | kinds.breaker) & kinds.movable; listed != 0; listed &= listed - 1) {
            const int j = std::countr_zero(listed);
            (kinds.rainbow >> j & 1 ? rainbows_ : breakers_).push_back(CellIndex(i, j));
        }
    }
    return true;
}

// A band's margin bits take the last rows of the band above and the first
// rows of the band below.
void HintSearch::JoinBands(int bands) {
    const auto block = static_cast<std::size_t>(maskRows_ * stride_);
    constexpr std::uint64_t kEdge = (1ull << kMargin) - 1;
    for (int band = 1; band < bands; ++band) {
        std::uint64_t* const below = masks_.data() + static_cast<std::size_t>(band) * block;
        std::uint64_t* const above = below - block;
        for (std::size_t w = 0; w < block; ++w) {
            below[w] |= above[w] >> kBandRows & kEdge;
            above[w] |= (below[w] >> kMargin & kEdge) << (kBandRows + kMargin);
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
    const int band = i / kBandRows;
    const std::uint64_t word = masks_[static_cast<std::size_t>(band * maskRows_ * stride_ + j + kMargin)];
    return (word >> (i - band * kBandRows + kMargin) & 1u) != 0;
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
    const int s = stride_, bands = std::max(1, (rows_ + kBandRows - 1) / kBandRows);
    const auto block = static_cast<std::size_t>(maskRows_ * s);
    constexpr std::uint64_t kBandBits = ((1ull << kBandRows) - 1) << kMargin;
    // A cell with a piece that can move and one of the colour beside it is
    // searched; each such cell whose moves all fail empties out, so
    // only a move found at the first such cell keeps what out held.
    bool emptied = false;
    for (const int c : colors) {
        if (c < 0 || c >= 32) continue;
        const int row = colorAt_[static_cast<std::size_t>(c)];
        for (int k = 0; k < columns_; ++k)
            for (int band = 0; band < bands; ++band) {
                const std::uint64_t* const movable = masks_.data() + static_cast<std::size_t>(band) * block + k + kMargin;
                const std::uint64_t* const colour = movable + row;
                const std::uint64_t here = colour[0], near = colour[-1] | colour[1] | here << 1 | here >> 1;
                // The margin bits are other bands' rows: those bands search them.
                const std::uint64_t searched = movable[0] & kBandBits & near;
                if (!searched) continue;
                for (std::uint64_t open = searched & MovesInto(colour, movable); open != 0; open &= open - 1) {
                    const int bit = std::countr_zero(open);
                    Move move;
                    if (!MoveAt(colour, movable, bit, move)) continue;
                    const std::uint64_t before = searched & ((1ull << bit) - 1);
                    if (emptied || before != 0) out.clear();
                    const int r = band * kBandRows + bit - kMargin;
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
