#include "board/BoardSnapshot.h"

#include "board/Board.h"

#include <cassert>

namespace crumb {

BoardSnapshot BoardSnapshot::Take(Board& board) {
    assert(board.Idle());
    BoardSnapshot s;
    s.level = board.Level();
    s.cells.reserve(board.nodes.size());
    for (const Node& node : board.nodes)
        s.cells.push_back({node.item ? node.item->type : ITEM_TYPE::NONE, node.waffle.type, node.cage.type});
    s.moveLeft = board.moveLeft;
    s.score = board.score;
    s.dropTime = board.dropTime;
    for (int slot = 1; slot <= 4; ++slot) s.targetLeft[static_cast<std::size_t>(slot - 1)] = board.TargetLeft(slot);
    s.skipGingerbreadCount = board.skipGingerbreadCount;
    const Board::HintMemory hint = board.KeptByHint();
    s.regenerationGaveUp = hint.regenerationGaveUp;
    s.tick = board.Now();
    s.random = board.Rng();
    s.hintRandom = hint.random;
    return s;
}

BoardLevel BoardSnapshot::LaidOut() const {
    BoardLevel laid = level;
    const std::size_t n = cells.size();
    laid.itemLayerData.assign(n, ITEM_TYPE::NONE);
    laid.waffleLayerData.assign(n, WAFFLE_TYPE::NONE);
    laid.cageLayerData.assign(n, CAGE_TYPE::NONE);
    for (std::size_t k = 0; k < n; ++k) {
        laid.itemLayerData[k] = cells[k].item;
        laid.waffleLayerData[k] = cells[k].waffle;
        laid.cageLayerData[k] = cells[k].cage;
    }
    return laid;
}

void BoardSnapshot::Restore(Board& board) const {
    // The clock first, while the board holds nothing that could come due.
    if (board.Now() < tick) board.RunUntilTick(tick);
    // What Start does, less the draws of a new level: the cells hold no random
    // placeholder and no line, and begin boosters were spent at the real start.
    board.GenerateBoard();
    board.moveLeft = moveLeft;
    board.score = score;
    board.dropTime = dropTime;
    for (int slot = 1; slot <= 4; ++slot) board.TargetLeft(slot) = targetLeft[static_cast<std::size_t>(slot - 1)];
    board.skipGingerbreadCount = skipGingerbreadCount;
    board.KeepForHint({hintRandom, regenerationGaveUp});
    board.Rng() = random;
    board.BeginPlay();
    board.Hint();
}

}  // namespace crumb
