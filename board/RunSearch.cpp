// The whole-board run search and the cell record it reads.
#include "board/RunSearch.h"

#include "board/Board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <type_traits>

namespace crumb {

namespace {

// What a piece of a type is, to the searches, when it stands in no cage.
constexpr std::uint8_t KindsOfType(ITEM_TYPE type) {
    const bool rainbow = IsRainbow(type), breaker = IsBreaker(type);
    return static_cast<std::uint8_t>((Movable(type, false) ? CellRows::kMovable : 0) | (rainbow ? CellRows::kRainbow : 0) |
                                     (breaker ? CellRows::kBreaker : 0) |
                                     (rainbow || breaker || IsCookie(type) ? CellRows::kRainbowPartner : 0));
}
constexpr std::array<std::uint8_t, kItemTypeCount> kTypeKinds = [] {
    std::array<std::uint8_t, kItemTypeCount> kinds{};
    for (int k = 0; k < kItemTypeCount; ++k) kinds[static_cast<std::size_t>(k)] = KindsOfType(static_cast<ITEM_TYPE>(k));
    return kinds;
}();
std::uint8_t PieceKinds(const Item& piece) {
    const auto k = static_cast<std::uint32_t>(piece.type);
    const std::uint8_t kinds = k < kTypeKinds.size() ? kTypeKinds[k] : KindsOfType(piece.type);
    // A cage holds its piece in place, as Item::Movable says.
    return piece.node && piece.node->cage.type == CAGE_TYPE::CAGE_1 ? kinds & ~CellRows::kMovable : kinds;
}

}  // namespace

// Boards too wide for a row mask (or with colours beyond its room, see
// CellRows) are searched this way. The whole-board search reads each cell's piece once into a grid of colours,
// finds the runs long enough along each axis, and notes for each cell the run
// it hands back: its row run if that is long enough, else its column run. The
// lists come out the same, in the same order, as asking FindMatches of every
// cell, without walking each run again from each of its cells.
void RunSearch::FillRunColors(const Board& board) {
    const std::vector<Node>& nodes = board.nodes;
    const std::size_t cells = nodes.size();
    if (runColors_.size() != cells) {
        runColors_.resize(cells);
        runSpans_.resize(cells);
        runMarked_.resize((cells + 63) / 64);
    }
    for (std::uint64_t& mask : runMarked_) mask = 0;
    int* color = runColors_.data();
    for (const Node& node : nodes) {
        const Item* piece = node.item;
        const bool continues = piece && !piece->destroying && piece->Matchable() && piece->node;  // as RunContinues
        *color++ = continues ? piece->color : kNoRun;
    }
}

// Gives each cell of the run from `first` to `last` that hands back no run
// yet this one.
void RunSearch::MarkRun(int first, int last, int step) {
    std::uint64_t* marked = runMarked_.data();
    for (int k = first; k <= last; k += step) {
        const std::uint64_t bit = std::uint64_t{1} << (k % 64);
        if (marked[k / 64] & bit) continue;
        marked[k / 64] |= bit;
        runSpans_[static_cast<std::size_t>(k)] = {first, last, step};
    }
}

// Walks `lines` lines of `length` cells (the first cell of line n at
// n * lineStep, the cells of a line `step` apart) and marks each run at least
// `matches` long. True if any run was long enough.
bool RunSearch::MarkLongRuns(int lines, int length, int lineStep, int step, int matches) {
    const int* colors = runColors_.data();
    // A run of `matches` cells holds `matches - 1` neighbouring pairs in a
    // row, so looking at every (matches - 1)th pair meets each such run.
    const int pairs = std::max(1, matches - 1);
    bool any = false;
    for (int line = 0; line < lines; ++line) {
        const int begin = line * lineStep, end = begin + (length - 1) * step;
        int covered = begin - step;  // the last cell of the run found last
        for (int k = begin + (pairs - 1) * step; k < end; k += pairs * step) {
            const int color = colors[k];
            if (color != colors[k + step] || color == kNoRun || k < covered) continue;
            int first = k, last = k + step;
            while (first > begin && colors[first - step] == color) first -= step;
            while (last < end && colors[last + step] == color) last += step;
            covered = last;
            if ((last - first) / step + 1 < matches) continue;
            MarkRun(first, last, step);
            any = true;
        }
        if (matches > 1) continue;
        // Every cell of a run colour is a run of one at least.
        for (int k = begin; k <= end; k += step)
            if (colors[k] != kNoRun) {
                MarkRun(k, k, step);
                any = true;
            }
    }
    return any;
}

// The start piece, then outwards towards the left (top), then towards the
// right (bottom).
void RunSearch::AddRun(const Board& board, int start, RunSpan span, MatchTable& out) {
    const auto piece = [&board](int k) { return board.nodes[static_cast<std::size_t>(k)].item; };
    const std::span<Item*> list = out.AddList(static_cast<std::size_t>((span.last - span.first) / span.step + 1));
    Item** place = list.data();
    *place++ = piece(start);
    for (int k = start - span.step; k >= span.first; k -= span.step) *place++ = piece(k);
    for (int k = start + span.step; k <= span.last; k += span.step) *place++ = piece(k);
}

// What `cell` holds as the searches see it: the colour a run continues
// through, as RunContinues judges it, and what its piece is.
CellRows::Facts RunSearch::CellFactsAt(const Board& board, int cell) {
    const Item* piece = board.nodes[static_cast<std::size_t>(cell)].item;
    if (!piece) return {};
    const bool matchable = Matchable(piece->type);
    const bool continues = matchable && !piece->destroying && piece->node;
    return {continues ? piece->color : CellRows::kNone, matchable ? piece->color : CellRows::kNone, PieceKinds(*piece)};
}

const CellRows& RunSearch::Cells(const Board& board) {
    cells_.Refresh([&board](int cell) { return CellFactsAt(board, cell); });
    assert(CellsMatchBoard(board));
    return cells_;
}

// The bitboards against a reading of every cell: a change that went round
// the setters shows here in the debug builds.
bool RunSearch::CellsMatchBoard(const Board& board) const {
    CellRows read;
    read.Reset(board.Rows(), board.Columns());
    for (int i = 0; i < board.Rows(); ++i)
        for (int j = 0; j < board.Columns(); ++j) read.Changed(i, j);
    read.Refresh([&board](int cell) { return CellFactsAt(board, cell); });
    return read == cells_;
}

void RunSearch::FindOnMasks(const Board& board, FIND_DIRECTION direction, int matches, MatchTable& out) {
    const int rows = board.Rows(), cols = board.Columns(), stride = cols + 1;
    const auto size = static_cast<std::size_t>(rows);
    if (runInRow_.size() != size) {
        runInRow_.resize(size);
        runInColumn_.resize(size);
    }
    const std::uint64_t* words = cells_.Words();
    std::uint64_t* inRow = runInRow_.data();
    std::uint64_t* inColumn = runInColumn_.data();
    // A run of `matches` starts where `matches` cells in a line hold the
    // colour; spreading the starts over the run's length marks its cells.
    const bool alongRows = direction != FIND_DIRECTION::COLUMN, alongColumns = direction != FIND_DIRECTION::ROW;
    std::uint64_t any = 0;
    const auto markRuns = [&](auto matches) {
        for (int i = 0; i < rows; ++i) {
            std::uint64_t starts = alongRows ? words[i] : 0, cells = 0;
            for (int s = 1; s < matches; ++s) starts &= words[i] >> s;
            for (int s = 0; s < matches; ++s) cells |= starts << s;
            inRow[i] = cells;
            inColumn[i] = 0;
            any |= cells;
        }
        if (alongColumns)
            for (int i = 0; i + matches <= rows; ++i) {
                std::uint64_t starts = words[i];
                for (int s = 1; s < matches; ++s) starts &= words[i + s];
                for (int s = 0; s < matches; ++s) inColumn[i + s] |= starts;
                any |= starts;
            }
    };
    // Runs of three are what play asks for: a count the loops know.
    if (matches == 3) markRuns(std::integral_constant<int, 3>{});
    else markRuns(matches);
    if (!any) return;
    const std::uint64_t columnBits = (std::uint64_t{1} << cols) - 1;
    const int colors = (63 + stride) / stride;  // the last may have room for only its first columns
    for (int i = 0; i < rows; ++i) {
        const std::uint64_t marked = inRow[i] | inColumn[i];
        if (!marked) continue;
        // Each cell holds one colour: the marked columns of all colours, in order.
        std::uint64_t cells = 0;
        for (int c = 0; c < colors; ++c) cells |= (marked >> (c * stride)) & columnBits;
        for (; cells != 0; cells &= cells - 1) {
            const int j = std::countr_zero(cells), k = i * cols + j;
            const int bit = (board.nodes[static_cast<std::size_t>(k)].item->color - 1) * stride + j;
            // A cell on a long row run hands that back, never its column.
            if ((inRow[i] >> bit) & 1) {
                const int right = std::countr_one(words[i] >> bit) - 1;
                const int left = std::countl_one(words[i] << (63 - bit)) - 1;
                AddRun(board, k, {k - left, k + right, 1}, out);
                continue;
            }
            int top = i, bottom = i;
            while (top > 0 && ((words[top - 1] >> bit) & 1)) --top;
            while (bottom + 1 < rows && ((words[bottom + 1] >> bit) & 1)) ++bottom;
            AddRun(board, k, {top * cols + j, bottom * cols + j, cols}, out);
        }
    }
}

void RunSearch::Find(const Board& board, FIND_DIRECTION direction, int matches, MatchTable& out) {
    out.Clear();
    if (board.nodes.size() != static_cast<std::size_t>(std::max(0, board.Level().Cells()))) return;  // not laid out yet
    matches = std::max(matches, 1);
    if (board.Columns() < 64 && matches < 64) {
        Cells(board);
        if (cells_.Fit()) {
            FindOnMasks(board, direction, matches, out);
            return;
        }
    }
    FillRunColors(board);
    const int rows = board.Rows(), cols = board.Columns();
    // Rows first: a cell on a long row run hands that back, never its column.
    bool any = false;
    if (direction != FIND_DIRECTION::COLUMN) any = MarkLongRuns(rows, cols, cols, 1, matches);
    if (direction != FIND_DIRECTION::ROW) any = MarkLongRuns(cols, rows, 1, cols, matches) || any;
    if (!any) return;
    // The marked cells in cell order.
    for (std::size_t word = 0; word < runMarked_.size(); ++word)
        for (std::uint64_t bits = runMarked_[word]; bits != 0; bits &= bits - 1) {
            const int k = static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            AddRun(board, k, runSpans_[static_cast<std::size_t>(k)], out);
        }
}

}  // namespace crumb
