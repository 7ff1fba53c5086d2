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

// A piece that a run of `color` can continue through.
bool RunContinues(const Board& board, int index, int color) {
    const Item* piece = board.nodes[static_cast<std::size_t>(index)].item;
    return piece && !piece->destroying && piece->color == color && piece->Matchable() && piece->node;
}

// The start piece, then outward towards the left (top), then outward towards
// the right (bottom): the order the list is handed back in. A straight walk
// never comes back to a cell it holds, so only the start needs the table test.
void FindMoreMatches(const Board& board, const Node& start, int color, MatchList& table, FIND_DIRECTION direction) {
    const int index = start.i * board.Columns() + start.j;
    if (!RunContinues(board, index, color) || Holds(table, start.item)) return;
    table.push_back(start.item);
    const int cols = board.Columns();
    if (direction == FIND_DIRECTION::ROW) {
        for (int c = start.j - 1; c >= 0 && RunContinues(board, start.i * cols + c, color); --c)
            table.push_back(board.nodes[static_cast<std::size_t>(start.i * cols + c)].item);
        for (int c = start.j + 1; c < cols && RunContinues(board, start.i * cols + c, color); ++c)
            table.push_back(board.nodes[static_cast<std::size_t>(start.i * cols + c)].item);
    } else if (direction == FIND_DIRECTION::COLUMN) {
        for (int r = start.i - 1; r >= 0 && RunContinues(board, r * cols + start.j, color); --r)
            table.push_back(board.nodes[static_cast<std::size_t>(r * cols + start.j)].item);
        for (int r = start.i + 1; r < board.Rows() && RunContinues(board, r * cols + start.j, color); ++r)
            table.push_back(board.nodes[static_cast<std::size_t>(r * cols + start.j)].item);
    }
}

struct ColumnReach {
    int up = 0, down = 0;  // the cells of the run above and below the cell
    int Length() const { return up + down + 1; }
};

// The column run through the cell's piece, as FindMatches finds it; a length
// of one where there is none.
ColumnReach ColumnRunAt(const Board& board, const Node& node) {
    const Item* piece = node.item;
    if (!piece || !piece->Matchable()) return {};
    const int color = piece->color, cols = board.Columns(), index = node.i * cols + node.j;
    if (!RunContinues(board, index, color)) return {};
    ColumnReach reach;
    while (node.i - reach.up > 0 && RunContinues(board, index - (reach.up + 1) * cols, color)) ++reach.up;
    while (node.i + reach.down + 1 < board.Rows() && RunContinues(board, index + (reach.down + 1) * cols, color)) ++reach.down;
    return reach;
}

}  // namespace

// Room for the list AddList is adding, and for the next lists: tables are
// often made afresh for one cascade, so at once room for a busy pass rather
// than growing from a single piece.
void MatchTable::Grow() {
    if (starts_.size() == starts_.capacity()) starts_.reserve(std::max(kFirstLists, 2 * starts_.capacity()));
    if (used_ > pieces_.size()) pieces_.resize(std::max({used_, 2 * pieces_.size(), kFirstPieces}));
}

void Board::GetMatches(FIND_DIRECTION direction, int matches, MatchTable& out) const {
    runs_.Find(*this, direction, matches, out);
}

void Board::FindMatches(const Node& node, FIND_DIRECTION direction, int matches, MatchList& out) const {
    out.clear();
    if (!node.item || !node.item->Matchable()) return;
    const int color = node.item->color;
    if (direction != FIND_DIRECTION::COLUMN) {
        FindMoreMatches(*this, node, color, out, FIND_DIRECTION::ROW);
        if (static_cast<int>(out.size()) < matches) out.clear();
    }
    if (direction != FIND_DIRECTION::ROW) {
        FindMoreMatches(*this, node, color, out, FIND_DIRECTION::COLUMN);
        if (static_cast<int>(out.size()) < matches) out.clear();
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
            const ColumnReach column = ColumnRunAt(*this, *x->node);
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
