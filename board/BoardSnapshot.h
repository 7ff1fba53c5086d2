#pragma once

#include "board/BoardLevel.h"
#include "engine/GameTime.h"
#include "engine/Random.h"
#include "model/Kinds.h"

#include <array>
#include <vector>

// A board at rest (waiting for the player's swap, nothing moving or
// scheduled), written down so that a fresh board can be put in the same
// place and play on exactly as the original would: what each cell holds, the
// moves, score and target counters, the generators' states and the clock.
// The lookahead bot plays its trial moves from one; resuming an interrupted
// level would start from one too.

namespace crumb {

class Board;

struct BoardSnapshot {
    struct Cell {
        ITEM_TYPE item = ITEM_TYPE::NONE;  // the piece's exact kind: colour, breaker, layers
        WAFFLE_TYPE waffle = WAFFLE_TYPE::NONE;
        CAGE_TYPE cage = CAGE_TYPE::NONE;
        bool operator==(const Cell&) const = default;
    };

    BoardLevel level;  // the level as it was started: targets, markers, draw weights, star scores
    std::vector<Cell> cells;  // row-major, as the board's nodes
    int moveLeft = 0;
    int score = 0;
    int dropTime = 0;  // the last move's cascade wave; a swap starts it afresh
    std::array<int, 4> targetLeft{};
    int skipGingerbreadCount = 0;
    bool regenerationGaveUp = false;
    Tick tick = 0;
    Random random{0};      // the board's generator: what drops in next
    Random hintRandom{0};  // the hint search's own

    // Writes down `board`, which must be at rest (Board::Idle()).
    static BoardSnapshot Take(Board& board);

    // The level with the snapshot's cells as its layers: build the fresh
    // board from this one.
    BoardLevel LaidOut() const;

    // Puts a board just built from LaidOut() (and not started) in the
    // snapshot's place: the cells made, counters and generators set, its clock
    // brought to the snapshot's tick, waiting for a swap with the hint check
    // started as at the end of a turn. The board's generator (the one it was
    // given) takes the snapshot's state.
    void Restore(Board& board) const;
};

}  // namespace crumb
