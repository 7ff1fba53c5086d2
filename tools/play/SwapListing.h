#pragma once

#include "model/Kinds.h"

#include <cstddef>
#include <vector>

namespace crumb {

class Board;
class Item;

// A swap the player could try: the piece at (row, column) dragged onto its
// neighbour (row + dRow, column + dColumn).
struct SwapOption {
    int row = 0, column = 0, dRow = 0, dColumn = 0;
    int linedUp = 0;           // pieces the board's match finder sees in lines after the swap
    bool combination = false;  // two special pieces that fire together without a line
};

// Lists the swaps of two neighbouring movable pieces that would make a line
// (as the board's match finder sees lines) or fire two special pieces
// together: by the first cell in reading order, the swap to the right before
// the one downwards. A listing reads the board once into a flat grid with an
// empty margin, so the walks along a line need no bounds checks; the grid is
// kept from one listing to the next.
class SwapListing {
public:
    // Replaces `out` with the swaps on `board` as it stands.
    void List(const Board& board, std::vector<SwapOption>& out);

private:
    // The grid is two flat arrays, the cells' pieces and their colours, each
    // with the same margin of empty cells.
    struct Piece {
        const Item* item = nullptr;
        bool special = false;  // a rainbow or a breaker, the pieces that can fire as a pair
    };

    void ReadBoard(const Board& board);
    void ListPair(const Board& board, int i, int j, int di, int dj, std::vector<SwapOption>& out);
    int LinedUp(std::size_t cell) const;
    int Run(std::size_t cell, std::ptrdiff_t step, int color) const;
    std::size_t At(int row, int column) const {
        return static_cast<std::size_t>(row + 1) * stride_ + static_cast<std::size_t>(column + 1);
    }
    int ColorAt(std::size_t cell) const { return colors_[cell]; }

    std::vector<Piece> pieces_;
    std::vector<int> colors_;  // the colour a line continues through each cell, -1 for none
    int rows_ = 0, columns_ = 0;
    std::size_t stride_ = 0;
};

// The same listing on a grid of its own.
std::vector<SwapOption> ListSwaps(const Board& board);

}  // namespace crumb
