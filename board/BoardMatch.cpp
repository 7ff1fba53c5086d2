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

// The whole-board search reads each cell's piece once into a grid of colours,
// finds the runs long enough along each axis, and notes for each cell the run
// it hands back: its row run if that is long enough, else its column run. The
// lists come out the same, in the same order, as asking FindMatches of every
// cell, without walking each run again from each of its cells.
void Board::FillRunColors() const {
    runColors_.resize(nodes.size());
    runSpans_.resize(nodes.size());
    int* color = runColors_.data();
    for (const Node& node : nodes) {
        const Item* piece = node.item;
        const bool continues = piece && !piece->destroying && piece->Matchable() && piece->node;
        *color++ = continues ? piece->color : kNoRun;
    }
    runAxis_.assign(nodes.size(), RunAxis::None);
}

// Walks `lines` lines of `length` cells (the first cell of line n at
// n * lineStep, the cells of a line `step` apart) and gives each cell of a run
// at least `matches` long that hands back no run yet this one. True if any
// run was long enough.
bool Board::MarkLongRuns(int lines, int length, int lineStep, int step, int matches, RunAxis axis) const {
    const int* colors = runColors_.data();
    RunAxis* marks = runAxis_.data();
    RunSpan* spans = runSpans_.data();
    bool any = false;
    const auto mark = [&](int first, int last) {
        for (int k = first; k <= last; k += step)
            if (marks[k] == RunAxis::None) {
                marks[k] = axis;
                spans[k] = {first, last};
            }
        any = true;
    };
    for (int line = 0; line < lines; ++line) {
        const int begin = line * lineStep, last = begin + (length - 1) * step;
        // Most cells differ from the next one: a run is looked at only where
        // two neighbours agree.
        for (int k = begin; k < last; k += step) {
            if (colors[k] != colors[k + step]) continue;
            const int first = k;
            do k += step;
            while (k < last && colors[k + step] == colors[first]);
            if (colors[first] != kNoRun && (k - first) / step + 1 >= matches) mark(first, k);
        }
        if (matches > 1) continue;
        // Every cell of a run colour is a run of one at least.
        for (int k = begin; k <= last; k += step)
            if (colors[k] != kNoRun && marks[k] == RunAxis::None) mark(k, k);
    }
    return any;
}

// The start piece, then outwards towards the left (top), then towards the
// right (bottom).
void Board::AddRun(int start, int step, MatchTable& out) const {
    const RunSpan span = runSpans_[static_cast<std::size_t>(start)];
    const auto piece = [this](int k) { return nodes[static_cast<std::size_t>(k)].item; };
    out.StartList();
    out.Append(piece(start));
    for (int k = start - step; k >= span.first; k -= step) out.Append(piece(k));
    for (int k = start + step; k <= span.last; k += step) out.Append(piece(k));
}

void Board::GetMatches(FIND_DIRECTION direction, int matches, MatchTable& out) const {
    out.Clear();
    if (nodes.size() != static_cast<std::size_t>(std::max(0, level_.Cells()))) return;  // not laid out yet
    FillRunColors();
    matches = std::max(matches, 1);
    const int rows = level_.row, cols = level_.column;
    // Rows first: a cell on a long row run hands that back, never its column.
    bool any = false;
    if (direction != FIND_DIRECTION::COLUMN) any = MarkLongRuns(rows, cols, cols, 1, matches, RunAxis::Row);
    if (direction != FIND_DIRECTION::ROW) any = MarkLongRuns(cols, rows, 1, cols, matches, RunAxis::Column) || any;
    if (!any) return;
    for (int k = 0; k < rows * cols; ++k) {
        const RunAxis axis = runAxis_[static_cast<std::size_t>(k)];
        if (axis != RunAxis::None) AddRun(k, axis == RunAxis::Row ? 1 : cols, out);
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
            if (!x || !x->alive || !x->node || x->next != ITEM_TYPE::NONE) continue;
            FindMatches(*x->node, FIND_DIRECTION::COLUMN, 3, column);
            if (column.size() < 3) continue;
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
