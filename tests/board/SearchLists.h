#pragma once

// The board's searches read back as plain cell numbers, for tests that hold
// one search up against another.
#include "board/Board.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace crumb::test {

// The cells of a match list, in the list's order (cell numbers in board order).
inline std::vector<int> RunCells(std::span<Item* const> list) {
    std::vector<int> cells;
    for (const Item* p : list) cells.push_back(p->node->OrderOnBoard());
    return cells;
}

// Asking FindMatches of every cell in turn, as the whole-board search must answer.
inline std::vector<std::vector<int>> CellSearches(const Board& board, FIND_DIRECTION direction, int matches) {
    std::vector<std::vector<int>> lists;
    MatchList list;
    for (const Node& node : board.nodes) {
        board.FindMatches(node, direction, matches, list);
        if (!list.empty()) lists.push_back(RunCells(list));
    }
    return lists;
}

inline std::vector<std::vector<int>> TableCells(const MatchTable& table) {
    std::vector<std::vector<int>> lists;
    for (std::size_t k = 0; k < table.size(); ++k) lists.push_back(RunCells(table[k]));
    return lists;
}

inline std::vector<std::vector<int>> BoardSearch(const Board& board, FIND_DIRECTION direction, int matches) {
    MatchTable table;
    board.GetMatches(direction, matches, table);
    return TableCells(table);
}

// A board drawn as a picture with its layers, and the hint's pieces, (row,
// column), in the order a search must list them.
struct HintCase {
    const char* name;
    std::vector<std::string> picture;
    std::vector<std::string> layers;
    std::vector<std::pair<int, int>> hint;
};

// The hint's pieces, (row, column), in the order the search listed them.
inline std::vector<std::pair<int, int>> HintInOrder(const Board& board) {
    std::vector<std::pair<int, int>> cells;
    for (const ItemRef& ref : board.hintItems)
        if (const Item* piece = ref.Get()) cells.emplace_back(piece->node->i, piece->node->j);
    return cells;
}

}  // namespace crumb::test
