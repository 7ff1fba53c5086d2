#include "board/PiecePool.h"

#include <utility>

namespace crumb {

// Apart from the first pieces of a game the free list has one: the pool
// grows out of the way of the common path. It takes the slots in order, in
// blocks an earlier board may have left, so every game numbers its pieces alike.
Item* PiecePool::Grow(Board& board) {
    const std::size_t block = size_ / kBlock;
    const bool handedOver = block < blocks_.size();
    if (!handedOver) blocks_.push_back(std::make_unique<Item[]>(kBlock));
    Item* item = &blocks_[block][size_ % kBlock];
    if (handedOver) {
        // A piece an earlier board left, perhaps still on that board's cells;
        // a fresh block's pieces are already as new.
        item->Renew();
        NextGeneration(*item);
    }
    item->slot = static_cast<std::uint32_t>(size_++);
    item->board = &board;
    item->alive = true;
    return item;
}

PiecePool::Blocks PiecePool::TakeBlocks() {
    free_.clear();
    size_ = 0;
    return std::exchange(blocks_, {});
}

void PiecePool::Adopt(Blocks blocks) {
    if (size_ == 0) blocks_ = std::move(blocks);
}

}  // namespace crumb
