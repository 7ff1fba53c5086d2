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
// the one downwards. A listing reads the board once into a flat grid with an
// empty margin two cells wide, so the looks along a line need no bounds
// checks; the grid is kept from one listing to the next.
//
// Most pairs make nothing, and the grid says so without walking a line: each
// cell keeps its colour as a set of one bit, and for each side the colours a
// piece moved in from there would complete a line of. Only the pairs that
// pass that test, or hold a special piece, have their lines walked.
class SwapListing {
public:
    // Replaces `out` with the swaps on `board` as it stands.
    void List(const Board& board, std::vector<SwapOption>& out, SwapsKept kept = SwapsKept::All);

private:
    // A set of colours, one bit each; colours past the last bit share it, so a
    // set may say "maybe" for them but never "no" wrongly.
    using ColorSet = std::uint32_t;

    struct Piece {
        const Item* item = nullptr;
        bool special = false;  // a rainbow or a breaker, the pieces that can fire as a pair
    };
    // The colours a piece moved into a cell from each side would complete a
    // line of three of, with the other cells in its row and column as they are.
    struct Arrivals {
        ColorSet fromLeft = 0;
        ColorSet fromRight = 0;
        ColorSet fromAbove = 0;
        ColorSet fromBelow = 0;
    };

    // Which of a cell's two pairs, with its right and its lower neighbour,
    // may be listed.
    enum class Candidates : std::uint8_t { None = 0, Right = 1, Down = 2, Both = 3 };

    // The listing on bitmasks: for each colour the rows packed a few to a
    // word, so a whole word of pairs is tested with a few shifts and ANDs.
    // False, with `out` untouched, for a board too big for a 64-bit mask or with a
    // colour past the last mask; the grid below lists those.
    bool ListByMasks(const Board& board, std::vector<SwapOption>& out);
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

    void ListByGrid(const Board& board, std::vector<SwapOption>& out);
    void ReadBoard(const Board& board);
    void ReadArrivals();
    void MarkCandidates();
    // The colour two cells both hold, as a set.
    ColorSet Pair(std::size_t a, std::size_t b) const { return colorSets_[a] & colorSets_[b]; }
    bool MayLineRight(std::size_t at) const;
    bool MayLineDown(std::size_t at) const;
    void ListPair(const Board& board, int i, int j, int di, int dj, std::vector<SwapOption>& out);
    int LinedUp(std::size_t cell) const;
    int Run(std::size_t cell, std::ptrdiff_t step, int color) const;
    std::size_t At(int row, int column) const {
        return static_cast<std::size_t>(row + kMargin) * stride_ + static_cast<std::size_t>(column + kMargin);
    }

    static constexpr int kMargin = 2;  // a line of three reaches two cells past the cell it is judged at

    // The grid: flat arrays over the same cells, margin included.
    std::vector<Piece> pieces_;
    std::vector<int> colors_;          // the colour a line continues through each cell, -1 for none
    std::vector<ColorSet> colorSets_;  // the same as a set: empty for none
    std::vector<Arrivals> arrivals_;
    std::vector<ColorSet> standing_;   // a cell's colour if it stands in a line already, else empty
    std::vector<Candidates> candidates_;
    int rows_ = 0, columns_ = 0;
    std::size_t stride_ = 0;
};

// The same listing on a grid of its own.
std::vector<SwapOption> ListSwaps(const Board& board);

}  // namespace crumb
