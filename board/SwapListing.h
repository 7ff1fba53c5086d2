#pragma once

#include "board/CellRows.h"
#include "model/Kinds.h"

#include <cstddef>
#include <cstdint>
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

// What a swap is worth to the greedy player: the pieces it lines up, and for
// a pair of special pieces that fire together more than any line on a board
// of `cells` cells.
inline int SwapWorth(const SwapOption& option, int cells) {
    return option.combination ? cells + option.linedUp : option.linedUp;
}

// Which swaps a listing keeps: all, or only those of the highest worth, in
// the same order (what the greedy player chooses from).
enum class SwapsKept { All, Best };

// Lists the swaps of two neighbouring movable pieces that would make a line
// (as the board's match finder sees lines) or fire two special pieces
// together: by the first cell in reading order, the swap to the right before
// the one downwards.
//
// Most pairs make nothing, and bit masks say so without walking a line: for
// each colour the rows are packed a few to a 64-bit word, so a whole word of
// pairs is tested with a few shifts and ANDs, and only the pairs that pass,
// or hold two special pieces, have their lines counted. The masks are kept
// from one listing to the next.
class SwapListing {
public:
    // Replaces `out` with the swaps on `board` as it stands.
    void List(const Board& board, std::vector<SwapOption>& out, SwapsKept kept = SwapsKept::All);

private:
    // Reads the board's cell record into the packed masks; false, with
    // nothing read, for a board not laid out yet.
    bool ReadMasks(const Board& board);
    using Word = std::uint64_t;
    // The masks of one packed line lie side by side, one a colour.
    static std::size_t MaskAt(int color, int line) {
        return static_cast<std::size_t>(line) * kMaskColors + static_cast<std::size_t>(color);
    }
    // Where a row lies in the packed words: which word, and the bit its first cell takes.
    struct RowAt {
        int word = 0, shift = 0;
    };
    RowAt NextRow(RowAt at) const {
        at.shift += rowStep_;
        if (at.shift < wordRows_ * rowStep_) return at;
        return {at.word + 1, 0};
    }
    Word PackedBits(int color, int word) const { return rowBits_[MaskAt(color, word + kWordMargin)]; }
    // The rows `rows` above (below) those of packed word `word`, in their places.
    Word RowsAbove(int color, int word, int rows) const;
    Word RowsBelow(int color, int word, int rows) const;
    struct RowPairs {
        Word right = 0, down = 0;  // a bit for each cell whose pair that way is worth a look
        Word combinationRight = 0, combinationDown = 0;  // those of two special pieces that fire together
    };
    struct WordPairs {
        Word right = 0, down = 0;  // the pairs that may make a line, by their place in a packed word
    };
    static WordPairs PairsOfColor(Word above2, Word above1, Word here, Word below1, Word below2, Word below3);
    WordPairs PairsOfWord(int word) const;
    RowPairs PairsOfRow(int row, RowAt at, const WordPairs& lines) const;
    template <bool kDown>
    int MaskedLinedUp(int i, int j, RowAt row) const;
    template <bool kDown>
    void ListMaskedPair(const Board& board, int i, int j, int linedUp, bool combination, std::vector<SwapOption>& out);
    int CellsAbove(int color, RowAt at, int column) const;
    int CellsBelow(int color, RowAt at, int column) const;
    int LineThrough(RowAt at, int row, int column, int color, Word leftInRow, bool leftAbove, bool leftBelow) const;
    int ColumnRunThrough(RowAt at, int row, int column, int color, bool leftAbove, bool leftBelow) const;

    static constexpr int kMaskColors = 8;
    // The code of a cell no line continues through: it has no masks.
    static constexpr std::uint8_t kNoMaskColor = kMaskColors;
    static constexpr int kMaskSide = 60;  // room for the shifts past the last cell and the runs' counting

    // Rows packed wordRows_ to a word, rowStep_ bits apart: a row's cells and
    // then empty bits, as many as the pairs' test shifts a row by, so no test
    // reaches from one row into the next.
    static constexpr int kRowGap = 3;
    static constexpr int kWordMargin = 4;  // empty masks either side: as far as a test reaches on one row a mask
    int rows_ = 0, columns_ = 0;
    int wordRows_ = 1, rowStep_ = 0, packedWords_ = 0;
    std::vector<Word> rowBits_;     // by packed word, then colour, with kWordMargin empty words either side
    // What the pieces of a row are, a bit a cell.
    struct PieceRow {
        Word movable = 0;
        Word rainbow = 0, breaker = 0;
        Word rainbowPartner = 0;  // a cookie, a breaker or a rainbow; read only for a board with a rainbow
    };
    std::vector<PieceRow> pieceRows_;  // by row, and one empty row past the last
    // The board's cells as it keeps them, for the listing under way.
    const CellRows* cells_ = nullptr;
    bool columnsAreRuns_ = false;
    static int MaskColor(int color) { return color == CellRows::kNone ? kNoMaskColor : color; }
    // The colours on the board lie from firstColor_ to one before colorsUsed_:
    // pieces are coloured from 1, and a level may use fewer than all.
    int firstColor_ = 0;
    int colorsUsed_ = 0;  // one past the highest colour on the board
    // The highest worth listed so far, when only the best are kept; a swap
    // worth less is passed over before the board is asked about it.
    SwapsKept kept_ = SwapsKept::All;
    int bestWorth_ = 0;
};

// The same listing with masks of its own.
std::vector<SwapOption> ListSwaps(const Board& board);

}  // namespace crumb
