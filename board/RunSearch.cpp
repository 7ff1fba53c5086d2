// The whole-board run search and the cell record it reads.
#include "board/RunSearch.h"

#include "board/Board.h"
#include "level/BoardLimits.h"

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
    assert(cells_.Fit() && CellsMatchBoard(board));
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
    // No board is that long either way (BoardLimits).
    if (matches >= BoardLimits::kMaskBits) return;
    Cells(board);
    FindOnMasks(board, direction, std::max(matches, 1), out);
}

}  // namespace crumb
