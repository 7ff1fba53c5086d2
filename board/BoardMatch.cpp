// Runs of one colour, the board's match table, and which piece of a match
// becomes a special piece.
#include "board/Board.h"

#include <algorithm>

namespace crumb {

namespace {

bool Holds(std::span<Item* const> list, const Item* piece) {
    return piece && std::find(list.begin(), list.end(), piece) != list.end();
}

}  // namespace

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

// The whole-board search reads each cell's piece once into a row of colours
// and notes, for every cell, where the runs through it begin and end along
// both axes: the same lists, in the same order, as asking FindMatches of
// every cell, without walking each run again from each of its cells.
void Board::FillRunColors() const {
    runCells_.resize(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const Item* piece = nodes[k].item;
        const bool continues = piece && !piece->destroying && piece->Matchable() && piece->node;
        runCells_[k].color = continues ? piece->color : kNoRun;
    }
    const int rows = level_.row, cols = level_.column;
    const auto cell = [&](int i, int j) -> RunCell& { return runCells_[static_cast<std::size_t>(i * cols + j)]; };
    for (int i = 0; i < rows; ++i)
        for (int first = 0, last = 0; first < cols; first = last + 1) {
            last = first;
            while (last + 1 < cols && cell(i, last + 1).color == cell(i, first).color) ++last;
            for (int j = first; j <= last; ++j) cell(i, j).row = {first, last};
        }
    for (int j = 0; j < cols; ++j)
        for (int first = 0, last = 0; first < rows; first = last + 1) {
            last = first;
            while (last + 1 < rows && cell(last + 1, j).color == cell(first, j).color) ++last;
            for (int i = first; i <= last; ++i) cell(i, j).column = {first, last};
        }
}

// Appends the run through cell (i, j) along one axis, the start first, then
// outwards towards the left (top), then towards the right (bottom), if it is
// at least `matches` long.
bool Board::CachedRun(int i, int j, bool row, int matches, MatchList& out) const {
    const int cols = level_.column;
    const auto cell = [&](int p) { return row ? i * cols + p : p * cols + j; };
    const int at = row ? j : i;
    const RunCell& start = runCells_[static_cast<std::size_t>(cell(at))];
    const RunCell::Span span = row ? start.row : start.column;
    if (span.last - span.first + 1 < matches) return false;
    out.clear();
    out.push_back(nodes[static_cast<std::size_t>(cell(at))].item);
    for (int p = at - 1; p >= span.first; --p) out.push_back(nodes[static_cast<std::size_t>(cell(p))].item);
    for (int p = at + 1; p <= span.last; ++p) out.push_back(nodes[static_cast<std::size_t>(cell(p))].item);
    return true;
}

void Board::GetMatches(FIND_DIRECTION direction, int matches, MatchTable& out) const {
    out.Clear();
    if (nodes.size() != static_cast<std::size_t>(std::max(0, level_.Cells()))) return;  // not laid out yet
    FillRunColors();
    matches = std::max(matches, 1);
    for (int i = 0; i < level_.row; ++i)
        for (int j = 0; j < level_.column; ++j) {
            if (runCells_[static_cast<std::size_t>(i * level_.column + j)].color == kNoRun) continue;
            // A row run long enough holds the start, so the column is not searched.
            const bool found = (direction != FIND_DIRECTION::COLUMN && CachedRun(i, j, true, matches, scratchList_)) ||
                               (direction != FIND_DIRECTION::ROW && CachedRun(i, j, false, matches, scratchList_));
            if (found) out.Add(scratchList_);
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

void Board::SetBombBreakerOrXBreakerCombine(const MatchTable& lists) {
    MatchList& column = scratchColumn_;
    for (std::size_t k = 0; k < lists.size(); ++k) {
        const std::span<Item* const> row = lists[k];
        for (Item* x : row) {
            if (!x || !x->alive || !x->node) continue;
            FindMatches(*x->node, FIND_DIRECTION::COLUMN, 3, column);
            if (column.size() < 3 || x->next != ITEM_TYPE::NONE) continue;
            const Node* u = x->node->TopNeighbor();
            const Node* d = x->node->BottomNeighbor();
            if (u && d) {
                auto inColumn = [&column](const Node* n) { return n && n->item && Holds(column, n->item); };
                auto inRow = [&row](const Node* n) { return n && n->item && Holds(row, n->item); };
                const bool insideRow = inRow(x->node->LeftNeighbor()) && inRow(x->node->RightNeighbor());
                const bool insideColumn = inColumn(u) && inColumn(d);
                const bool upFromX = inColumn(u) && inColumn(u->TopNeighbor()) && insideRow;
                const bool downFromX = inColumn(d) && inColumn(d->BottomNeighbor()) && insideRow;
                if (insideColumn || upFromX || downFromX) {
                    x->next = GetXBreaker(x->type);
                    return;
                }
            }
            x->next = GetBombBreaker(x->type);
        }
    }
}

}  // namespace crumb
