#pragma once

#include "board/Item.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace crumb {

class Board;

// The hint's search for a possible move: which pieces a player could swap to
// line up three, or to fire two special pieces together. Read copies the
// column bitboards of the board's cell record, with room around them; the
// searches then test a whole column of one colour with a few shifts and
// ands. Each search appends the pieces of the move it finds to `out`, in the
// order the hint shakes them.
class HintSearch {
public:
    void Read(const Board& board);
    // A rainbow that can move, with a piece beside it that can move too.
    bool FindRainbow(const Board& board, std::vector<ItemRef>& out) const;
    // Two breakers side by side that can both move.
    bool FindBreakers(const Board& board, std::vector<ItemRef>& out) const;
    // A move that lines up three of a colour, the colours tried in the
    // order given. A failed search can leave `out` emptied.
    bool FindColor(const Board& board, std::span<const int> colors, std::vector<ItemRef>& out) const;

private:
    struct Offset {
        int di = 0, dj = 0;  // from the cell a piece moves into
    };
    using Move = std::array<Offset, 3>;  // the pieces of a move, in the order they are handed out
    static const std::array<Move, 12> kShapes;
    static constexpr int kMargin = 2;  // the farthest a move reaches from its cell
    // The board as column bitboards: a 64-bit mask per column, bit
    // kMargin + r for row r, the margin bits empty.
    int CellIndex(int i, int j) const { return (i + kMargin) * stride_ + j + kMargin; }
    Item* PieceAt(const Board& board, int x) const;  // of a CellIndex
    bool MovableAt(int i, int j) const;
    bool MoveAt(const std::uint64_t* colour, const std::uint64_t* movable, int bit, Move& move) const;

    int rows_ = 0, columns_ = 0;
    // A row of movable masks and a row per colour searched, each one mask a
    // column, with kMargin empty columns either side.
    std::vector<std::uint64_t> masks_;
    std::array<int, 32> colorAt_{};  // colour -> where its row starts; -1 for a colour not searched
    std::vector<int> colorsSeen_;    // the colours colorAt_ was laid out for
    int maskRows_ = 0;
    std::vector<int> rainbows_, breakers_;  // CellIndex of those that can move, in board order
    int stride_ = 0;
    std::array<unsigned, 12> shapeSide_{};  // the side of X its partners stand on: 1 left, 2 right, 4 up, 8 down
};

}  // namespace crumb
