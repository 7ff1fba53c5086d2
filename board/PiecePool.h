#pragma once

#include "board/Item.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace crumb {

class Board;

// The board's pieces, kept in place and reused: a piece that leaves the board
// goes back on the free list with its generation moved on (so references to
// its earlier life read as empty), and the next new piece takes it from there.
// Pieces are made a block at a time; the blocks can be handed from a finished
// board to the next, so that a run of games makes its pieces once.
class PiecePool {
public:
    using Blocks = std::vector<std::unique_ptr<Item[]>>;

    // A piece as new, alive on `board`.
    Item* Take(Board& board) {
        if (free_.empty()) return Grow(board);
        Item* item = free_.back();
        free_.pop_back();
        item->Renew();
        item->board = &board;
        item->alive = true;
        return item;
    }
    // A piece that has left the board (no longer alive).
    void Give(Item& item) {
        NextGeneration(item);
        free_.push_back(&item);
    }
    // A pool that gives its blocks away is empty after; one takes blocks
    // only before it has made any piece.
    Blocks TakeBlocks();
    void Adopt(Blocks blocks);

private:
    static constexpr std::size_t kBlock = 64;
    // The next piece at the end of the pool: rare, so kept out of the path
    // that takes a piece from the free list.
    [[gnu::noinline]] Item* Grow(Board& board);
    static void NextGeneration(Item& item) {
        ++item.generation;
        if (item.generation == 0) item.generation = 1;
    }
    Blocks blocks_;
    std::size_t size_ = 0;
    std::vector<Item*> free_;
};

}  // namespace crumb
