// Runs of one colour, the board's match table, and which piece of a match
// becomes a special piece.
#include "board/Board.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <type_traits>

namespace crumb {

namespace {

bool Holds(std::span<Item* const> list, const Item* piece) {
    return piece && std::find(list.begin(), list.end(), piece) != list.end();
}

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

// Room for the list AddList is adding, and for the next lists: tables are
// often made afresh for one cascade, so at once room for a busy pass rather
// than growing from a single piece.
void MatchTable::Grow() {
    if (starts_.size() == starts_.capacity()) starts_.reserve(std::max(kFirstLists, 2 * starts_.capacity()));
    if (used_ > pieces_.size()) pieces_.resize(std::max({used_, 2 * pieces_.size(), kFirstPieces}));
}

// A piece that a run of `color` can continue through.
bool Board::RunContinues(int index, int color) const {
    const Item* piece = nodes[static_cast<std::size_t>(index)].item;
    return piece && !piece->destroying && piece->color == color && piece->Matchable() && piece->node;
}

// The start piece, then outward towards the left (top), then outward towards
// the right (bottom): the order the list is handed back in. A straight walk
// never comes back to a cell it holds, so only the start needs the table test.
void Board::FindMoreMatches(const Node& start, int color, MatchList& table, FIND_DIRECTION direction) const {
    const int index = start.i * level_.column + start.j;
    if (!RunContinues(index, color) || Holds(table, start.item)) return;
    table.push_back(start.item);
    const int cols = level_.column;
    if (direction == FIND_DIRECTION::ROW) {
        for (int c = start.j - 1; c >= 0 && RunContinues(start.i * cols + c, color); --c)
            table.push_back(nodes[static_cast<std::size_t>(start.i * cols + c)].item);
        for (int c = start.j + 1; c < cols && RunContinues(start.i * cols + c, color); ++c)
            table.push_back(nodes[static_cast<std::size_t>(start.i * cols + c)].item);
    } else if (direction == FIND_DIRECTION::COLUMN) {
        for (int r = start.i - 1; r >= 0 && RunContinues(r * cols + start.j, color); --r)
            table.push_back(nodes[static_cast<std::size_t>(r * cols + start.j)].item);
        for (int r = start.i + 1; r < level_.row && RunContinues(r * cols + start.j, color); ++r)
            table.push_back(nodes[static_cast<std::size_t>(r * cols + start.j)].item);
    }
}

void Board::FindMatches(const Node& node, FIND_DIRECTION direction, int matches, MatchList& out) const {
    out.clear();
    if (!node.item || !node.item->Matchable()) return;
    const int color = node.item->color;
    if (direction != FIND_DIRECTION::COLUMN) {
        FindMoreMatches(node, color, out, FIND_DIRECTION::ROW);
        if (static_cast<int>(out.size()) < matches) out.clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        FindMoreMatches(node, color, out, FIND_DIRECTION::COLUMN);
        if (static_cast<int>(out.size()) < matches) out.clear();
    }
}

// Boards too wide for a row mask (or with colours beyond its room, see
// CellRows) are searched this way. The whole-board search reads each cell's piece once into a grid of colours,
// finds the runs long enough along each axis, and notes for each cell the run
// it hands back: its row run if that is long enough, else its column run. The
// lists come out the same, in the same order, as asking FindMatches of every
// cell, without walking each run again from each of its cells.
void Board::FillRunColors() const {
    const std::size_t cells = nodes.size();
    if (runColors_.size() != cells) {
        runColors_.resize(cells);
        runSpans_.resize(cells);
        runMarked_.resize((cells + 63) / 64);
    }
    for (std::uint64_t& word : runMarked_) word = 0;
    int* color = runColors_.data();
    for (const Node& node : nodes) {
        const Item* piece = node.item;
        const bool continues = piece && !piece->destroying && piece->Matchable() && piece->node;  // as RunContinues
        *color++ = continues ? piece->color : kNoRun;
    }
}

// Gives each cell of the run from `first` to `last` that hands back no run
// yet this one.
void Board::MarkRun(int first, int last, int step) const {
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
bool Board::MarkLongRuns(int lines, int length, int lineStep, int step, int matches) const {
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
void Board::AddRun(int start, RunSpan span, MatchTable& out) const {
    const auto piece = [this](int k) { return nodes[static_cast<std::size_t>(k)].item; };
    const std::span<Item*> list = out.AddList(static_cast<std::size_t>((span.last - span.first) / span.step + 1));
    Item** place = list.data();
    *place++ = piece(start);
    for (int k = start - span.step; k >= span.first; k -= span.step) *place++ = piece(k);
    for (int k = start + span.step; k <= span.last; k += span.step) *place++ = piece(k);
}

// What `cell` holds as the searches see it: the colour a run continues
// through, as RunContinues judges it, and what its piece is.
CellRows::Facts Board::CellFactsAt(int cell) const {
    const Item* piece = nodes[static_cast<std::size_t>(cell)].item;
    if (!piece) return {};
    const bool matchable = Matchable(piece->type);
    const bool continues = matchable && !piece->destroying && piece->node;
    return {continues ? piece->color : CellRows::kNone, matchable ? piece->color : CellRows::kNone, PieceKinds(*piece)};
}

void Board::RefreshCellRows() const {
    cellRows_.Refresh([this](int cell) { return CellFactsAt(cell); });
    assert(CellRowsMatchBoard());
}

// The bitboards against a reading of every cell: a change that went round
// the setters shows here in the debug builds.
bool Board::CellRowsMatchBoard() const {
    CellRows read;
    read.Reset(level_.row, level_.column);
    for (int i = 0; i < level_.row; ++i)
        for (int j = 0; j < level_.column; ++j) read.Changed(i, j);
    read.Refresh([this](int cell) { return CellFactsAt(cell); });
    return read == cellRows_;
}

void Board::MatchRunRows(FIND_DIRECTION direction, int matches, MatchTable& out) const {
    const int rows = level_.row, cols = level_.column, stride = cols + 1;
    const auto size = static_cast<std::size_t>(rows);
    if (runInRow_.size() != size) {
        runInRow_.resize(size);
        runInColumn_.resize(size);
    }
    const std::uint64_t* words = cellRows_.Words();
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
            const int bit = (nodes[static_cast<std::size_t>(k)].item->color - 1) * stride + j;
            // A cell on a long row run hands that back, never its column.
            if ((inRow[i] >> bit) & 1) {
                const int right = std::countr_one(words[i] >> bit) - 1;
                const int left = std::countl_one(words[i] << (63 - bit)) - 1;
                AddRun(k, {k - left, k + right, 1}, out);
                continue;
            }
            int top = i, bottom = i;
            while (top > 0 && ((words[top - 1] >> bit) & 1)) --top;
            while (bottom + 1 < rows && ((words[bottom + 1] >> bit) & 1)) ++bottom;
            AddRun(k, {top * cols + j, bottom * cols + j, cols}, out);
        }
    }
}

void Board::GetMatches(FIND_DIRECTION direction, int matches, MatchTable& out) const {
    out.Clear();
    if (nodes.size() != static_cast<std::size_t>(std::max(0, level_.Cells()))) return;  // not laid out yet
    matches = std::max(matches, 1);
    if (level_.column < 64 && matches < 64) {
        RefreshCellRows();
        if (cellRows_.Fit()) {
            MatchRunRows(direction, matches, out);
            return;
        }
    }
    FillRunColors();
    const int rows = level_.row, cols = level_.column;
    // Rows first: a cell on a long row run hands that back, never its column.
    bool any = false;
    if (direction != FIND_DIRECTION::COLUMN) any = MarkLongRuns(rows, cols, cols, 1, matches);
    if (direction != FIND_DIRECTION::ROW) any = MarkLongRuns(cols, rows, 1, cols, matches) || any;
    if (!any) return;
    // The marked cells in cell order.
    for (std::size_t word = 0; word < runMarked_.size(); ++word)
        for (std::uint64_t bits = runMarked_[word]; bits != 0; bits &= bits - 1) {
            const int k = static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            AddRun(k, runSpans_[static_cast<std::size_t>(k)], out);
        }
}

namespace {
Item* Smallest(std::span<Item* const> combine) {
    Item* p = nullptr;
    for (Item* piece : combine)
        if (piece && piece->node && (!p || piece->node->OrderOnBoard() < p->node->OrderOnBoard())) p = piece;
    return p;
}
bool AnyMarked(std::span<Item* const> combine) {
    return std::any_of(combine.begin(), combine.end(), [](const Item* p) { return p && p->next != ITEM_TYPE::NONE; });
}

// Which way the run goes from its first piece: the first piece of the run,
// in the run's order, that stands right of it or below it decides.
enum class RunSide { None, Right, Bottom };
RunSide SideFrom(const Item& first, std::span<Item* const> combine) {
    const Node* right = first.node->RightNeighbor();
    const Node* bottom = first.node->BottomNeighbor();
    for (const Item* piece : combine) {
        if (right && piece->node == right) return RunSide::Right;
        if (bottom && piece->node == bottom) return RunSide::Bottom;
    }
    return RunSide::None;
}
}  // namespace

void Board::SetColRowBreakerCombine(std::span<Item* const> combine) {
    if (AnyMarked(combine)) return;
    Item* p = Smallest(combine);
    if (!p) return;
    switch (SideFrom(*p, combine)) {
        case RunSide::Right: p->next = GetColumnBreaker(p->type); break;
        case RunSide::Bottom: p->next = GetRowBreaker(p->type); break;
        case RunSide::None: break;
    }
}

void Board::SetRainbowCombine(std::span<Item* const> combine) {
    if (AnyMarked(combine)) return;
    Item* p = Smallest(combine);
    if (!p) return;
    switch (SideFrom(*p, combine)) {
        case RunSide::Right:
            if (combine.size() > 2) combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
            break;
        case RunSide::Bottom: p->next = ITEM_TYPE::COOKIE_RAINBOW; break;
        case RunSide::None: break;
    }
}

Board::ColumnReach Board::ColumnRunAt(const Node& node) const {
    const Item* piece = node.item;
    if (!piece || !piece->Matchable()) return {};
    const int color = piece->color, cols = level_.column, index = node.i * cols + node.j;
    if (!RunContinues(index, color)) return {};
    ColumnReach reach;
    while (node.i - reach.up > 0 && RunContinues(index - (reach.up + 1) * cols, color)) ++reach.up;
    while (node.i + reach.down + 1 < level_.row && RunContinues(index + (reach.down + 1) * cols, color)) ++reach.down;
    return reach;
}

// A cell holds one piece and a piece stands in one cell, so a cell of x's
// column holds a piece of x's column run exactly when it lies within the
// run's reach. The lists of one run follow each other and hold the same
// pieces: a piece the list before held has had its turn, and nothing its
// turn reads has changed since.
bool Board::SetBombBreakerOrXBreakerCombine(const MatchTable& lists) {
    std::span<Item* const> before;
    for (std::size_t k = 0; k < lists.size(); before = lists[k], ++k) {
        const std::span<Item* const> row = lists[k];
        for (Item* x : row) {
            if (!x || !x->alive || !x->node || x->next != ITEM_TYPE::NONE || Holds(before, x)) continue;
            const ColumnReach column = ColumnRunAt(*x->node);
            if (column.Length() < 3) continue;
            if (x->node->TopNeighbor() && x->node->BottomNeighbor()) {
                auto inRow = [&row](const Node* n) { return n && n->item && Holds(row, n->item); };
                const bool insideRow = inRow(x->node->LeftNeighbor()) && inRow(x->node->RightNeighbor());
                const bool insideColumn = column.up >= 1 && column.down >= 1;
                const bool upFromX = column.up >= 2 && insideRow;
                const bool downFromX = column.down >= 2 && insideRow;
                if (insideColumn || upFromX || downFromX) {
                    x->next = GetXBreaker(x->type);
                    return true;
                }
            }
            x->next = GetBombBreaker(x->type);
        }
    }
    return false;
}

}  // namespace crumb
