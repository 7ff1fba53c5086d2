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

void Board::GetMatches(FIND_DIRECTION direction, int matches, MatchTable& out) const {
    out.Clear();
    for (const Node& node : nodes) {
        FindMatches(node, direction, matches, scratchList_);
        if (!scratchList_.empty() && static_cast<int>(scratchList_.size()) >= matches) out.Add(scratchList_);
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
}  // namespace

void Board::SetColRowBreakerCombine(std::span<Item* const> combine) {
    if (AnyMarked(combine)) return;
    Item* p = Smallest(combine);
    if (!p) return;
    const Node* right = p->node->RightNeighbor();
    const Node* bottom = p->node->BottomNeighbor();
    for (Item* piece : combine) {
        if (right && piece->node == right) {
            p->next = GetColumnBreaker(p->type);
            return;
        }
        if (bottom && piece->node == bottom) {
            p->next = GetRowBreaker(p->type);
            return;
        }
    }
}

void Board::SetRainbowCombine(std::span<Item* const> combine) {
    if (AnyMarked(combine)) return;
    Item* p = Smallest(combine);
    if (!p) return;
    const Node* right = p->node->RightNeighbor();
    const Node* bottom = p->node->BottomNeighbor();
    for (Item* piece : combine) {
        if (right && piece->node == right) {
            if (combine.size() > 2) combine[2]->next = ITEM_TYPE::COOKIE_RAINBOW;
            return;
        }
        if (bottom && piece->node == bottom) {
            p->next = ITEM_TYPE::COOKIE_RAINBOW;
            return;
        }
    }
}

void Board::SetBombBreakerOrXBreakerCombine(const MatchTable& lists) {
    MatchList column;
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
