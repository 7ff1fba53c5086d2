#include "board/SwapListing.h"

#include "board/Board.h"
#include "level/BoardLimits.h"
#include "model/ItemRules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace crumb {

namespace {

using Word = std::uint64_t;

Word Bit(int at) { return Word{1} << at; }

// The length of the run of set bits through `at`, which is set. The top bit
// of a row's word is never set (kMaskSide), so each side's count stops at a
// clear bit; the bit or-ed in below says so, and spares the count its test
// for a word of all ones.
int RunThrough(Word bits, int at) {
    constexpr Word kTop = Word{1} << 63;
    const int above = std::countr_zero(~(bits >> at) | kTop);
    const int below = std::countl_zero(~(bits << (63 - at)) | 1);
    return above + below - 1;
}

// The cells of a row (or column) where a piece of the colour in `bits` would
// stand in a line of three within it: two of the colour on one side, or one on each.
Word LineWithin(Word bits) {
    const Word left1 = bits << 1, left2 = bits << 2, right1 = bits >> 1, right2 = bits >> 2;
    return (left1 & left2) | (left1 & right1) | (right1 & right2);
}

}  // namespace

// The board keeps each row's colours in one 64-bit mask and what its pieces
// are beside them; the listing moves each colour's cells into bit masks of
// its own, a few rows to a mask.
bool SwapListing::ReadMasks(const Board& board) {
    static_assert(BoardLimits::kRows <= kMaskSide && BoardLimits::kColumns <= kMaskSide);
    static_assert(BoardLimits::kColours < kMaskColors, "colours from 1 have masks");
    if (board.nodes.size() != static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) return false;
    const CellRows& cells = board.CellRecord();
    cells_ = &cells;
    columnsAreRuns_ = cells.ColumnsAreRuns();
    const int stride = columns_ + 1;
    const Word columnBits = Bit(columns_) - 1;
    const Word* const rows = cells.Words();
    // The colours on the board, and none past the last that has masks.
    Word all = 0;
    for (int i = 0; i < rows_; ++i) all |= rows[i];
    unsigned used = 0;
    for (int color = 1; color <= BoardLimits::kColours; ++color)
        used |= (((all >> ((color - 1) * stride)) & columnBits) != 0 ? 1u : 0u) << color;
    firstColor_ = std::countr_zero(used);
    colorsUsed_ = std::bit_width(used);
    // The top bit of a mask stays clear, as the runs' counting wants.
    rowStep_ = columns_ + kRowGap;
    wordRows_ = 63 / rowStep_;
    packedWords_ = (rows_ + wordRows_ - 1) / wordRows_;
    // kNoMaskColor has no masks: the cells of no colour write none and are
    // never looked up in them.
    rowBits_.assign(kMaskColors * static_cast<std::size_t>(packedWords_ + 2 * kWordMargin), 0);
    // A row past the last, of nothing, for the pairs downwards from the last row.
    pieceRows_.assign(static_cast<std::size_t>(rows_) + 1, PieceRow{});
    RowAt at;
    for (int i = 0; i < rows_; ++i, at = NextRow(at)) {
        Word* const rowWords = rowBits_.data() + MaskAt(0, at.word + kWordMargin);
        for (int color = firstColor_; color < colorsUsed_; ++color)
            rowWords[color] |= ((rows[i] >> ((color - 1) * stride)) & columnBits) << at.shift;
        const CellRows::Kinds& kinds = cells.KindsOf(i);
        pieceRows_[static_cast<std::size_t>(i)] = {kinds.movable, kinds.rainbow, kinds.breaker, kinds.rainbowPartner};
    }
    return true;
}

// The rows `rows` above those of packed word `word`, each laid over the row
// it is above: the word's own rows shifted, and from the word before the
// rows the shift leaves empty. Bits past the word's last row are left over
// from the shift: the pairs' test moves them by no more than the gap, so
// they stay out of every row's cells, which are all a row's pairs keep.
// RowsBelow likewise.
inline SwapListing::Word SwapListing::RowsAbove(int color, int word, int rows) const {
    const int words = rows / wordRows_, within = rows % wordRows_;
    return (PackedBits(color, word - words) << (within * rowStep_)) |
           (PackedBits(color, word - words - 1) >> ((wordRows_ - within) * rowStep_));
}

inline SwapListing::Word SwapListing::RowsBelow(int color, int word, int rows) const {
    const int words = rows / wordRows_, within = rows % wordRows_;
    return (PackedBits(color, word + words) >> (within * rowStep_)) |
           (PackedBits(color, word + words + 1) << ((wordRows_ - within) * rowStep_));
}

// The cells of packed word `here` whose pair with the right neighbour, and
// those whose pair with the cell below, may make a line, for one colour: a
// piece of that colour moved to a cell completes a line with two of its
// colour beyond it, or with those across the swap's direction around the
// cell it arrives at; two of one colour count the lines they stand in
// already. The other words are the rows above and below each row of `here`.
// The gaps between the rows keep each row's shifts to itself.
inline SwapListing::WordPairs SwapListing::PairsOfColor(Word above2, Word above1, Word here, Word below1, Word below2,
                                                        Word below3) {
    const Word inColumn = (above1 & above2) | (above1 & below1) | (below1 & below2);
    const Word movedLeft = (here >> 1) & (((here << 1) & (here << 2)) | inColumn);
    const Word movedRight = here & (((here >> 2) & (here >> 3)) | (inColumn >> 1));
    const Word standingInRow = here & (here >> 1) & ((here << 1) | (here >> 2));
    const Word movedUp = below1 & ((above1 & above2) | LineWithin(here));
    const Word movedDown = here & ((below2 & below3) | LineWithin(below1));
    const Word standingInColumn = here & below1 & (above1 | below2);
    return {movedLeft | movedRight | standingInRow, movedUp | movedDown | standingInColumn};
}

// The pairs of packed word `word` that may make a line, in any colour. Where
// a word holds more rows than the test looks across, the rows around come
// from the words either side alone.
inline SwapListing::WordPairs SwapListing::PairsOfWord(int word) const {
    WordPairs pairs;
    const auto add = [&](const WordPairs& color) {
        pairs.right |= color.right;
        pairs.down |= color.down;
    };
    if (wordRows_ > 3) {
        const int s1 = rowStep_, s2 = 2 * rowStep_, s3 = 3 * rowStep_, all = wordRows_ * rowStep_;
        for (int color = firstColor_; color < colorsUsed_; ++color) {
            const Word before = PackedBits(color, word - 1), here = PackedBits(color, word);
            const Word after = PackedBits(color, word + 1);
            add(PairsOfColor((here << s2) | (before >> (all - s2)), (here << s1) | (before >> (all - s1)), here,
                             (here >> s1) | (after << (all - s1)), (here >> s2) | (after << (all - s2)),
                             (here >> s3) | (after << (all - s3))));
        }
        return pairs;
    }
    for (int color = firstColor_; color < colorsUsed_; ++color)
        add(PairsOfColor(RowsAbove(color, word, 2), RowsAbove(color, word, 1), PackedBits(color, word),
                         RowsBelow(color, word, 1), RowsBelow(color, word, 2), RowsBelow(color, word, 3)));
    return pairs;
}

// Row `row`'s pairs of `lines`, which are its packed word's, of two movable
// pieces. Apart, the pairs of two special pieces that fire together. A cell
// on the last column pairs with nothing to its right, one on the last row
// with the empty row below.
inline SwapListing::RowPairs SwapListing::PairsOfRow(int row, RowAt at, const WordPairs& lines) const {
    const Word cells = Bit(columns_) - 1;
    const Word right = (lines.right >> at.shift) & cells, down = (lines.down >> at.shift) & cells;
    const PieceRow& here = pieceRows_[static_cast<std::size_t>(row)];
    const PieceRow& below = pieceRows_[static_cast<std::size_t>(row + 1)];
    const auto combining = [](const PieceRow& a, const PieceRow& b, int shift) {
        return (a.rainbow & (b.rainbowPartner >> shift)) | (a.rainbowPartner & (b.rainbow >> shift)) |
               (a.breaker & (b.breaker >> shift));
    };
    const Word movableRight = here.movable & (here.movable >> 1) & (Bit(columns_ - 1) - 1);
    const Word movableDown = here.movable & below.movable;
    // Every pair that fires together holds a rainbow, or a breaker in this row.
    if (!(here.rainbow | here.breaker | below.rainbow)) return {right & movableRight, down & movableDown, 0, 0};
    const Word combinationRight = combining(here, here, 1) & movableRight;
    const Word combinationDown = combining(here, below, 0) & movableDown;
    return {(right & movableRight) | combinationRight, (down & movableDown) | combinationDown, combinationRight,
            combinationDown};
}

void SwapListing::List(const Board& board, std::vector<SwapOption>& out, SwapsKept kept) {
    out.clear();
    rows_ = std::max(0, board.Rows());
    columns_ = std::max(0, board.Columns());
    kept_ = kept;
    bestWorth_ = 0;
    if (!ReadMasks(board) || columns_ == 0) return;
    out.reserve(2 * static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
    RowAt at;
    WordPairs lines;
    for (int i = 0; i < rows_; ++i, at = NextRow(at)) {
        if (at.shift == 0) lines = PairsOfWord(at.word);
        const RowPairs pairs = PairsOfRow(i, at, lines);
        for (Word left = pairs.right | pairs.down; left; left &= left - 1) {
            const int j = std::countr_zero(left);
            const Word bit = Bit(j);
            if (pairs.right & bit) {
                const int linedUp = MaskedLinedUp<false>(i, j, at);
                const bool combination = (pairs.combinationRight & bit) != 0;
                if (linedUp || combination) ListMaskedPair<false>(board, i, j, linedUp, combination, out);
            }
            if (pairs.down & bit) {
                const int linedUp = MaskedLinedUp<true>(i, j, at);
                const bool combination = (pairs.combinationDown & bit) != 0;
                if (linedUp || combination) ListMaskedPair<true>(board, i, j, linedUp, combination, out);
            }
        }
    }
}

// The pieces of `color` in the cells straight above (below) the cell of
// `column` in the row that lies `at`, up to the first of another colour; the
// empty words either side end the walk.
inline int SwapListing::CellsAbove(int color, RowAt at, int column) const {
    int count = 0;
    for (int place = at.shift + column;; ++count) {
        place -= rowStep_;
        if (place < 0) --at.word, place += wordRows_ * rowStep_;
        if (!((PackedBits(color, at.word) >> place) & 1)) return count;
    }
}

inline int SwapListing::CellsBelow(int color, RowAt at, int column) const {
    int count = 0;
    for (int place = at.shift + column;; ++count) {
        place += rowStep_;
        if (place >= wordRows_ * rowStep_) ++at.word, place -= wordRows_ * rowStep_;
        if (!((PackedBits(color, at.word) >> place) & 1)) return count;
    }
}

// The pieces the match finder sees in lines through the cell of `column` in
// the row that lies `at`, once a piece of `color` is swapped into it: the
// row's run when it is three or longer, else the column's. The piece it
// takes the place of has left the cell named in `leftInRow` (a bit of the
// packed word), or the cell above or below it. The gap after a row ends its
// run in the packed word. Columns are walked: their runs are short.
inline int SwapListing::LineThrough(RowAt at, int row, int column, int color, Word leftInRow, bool leftAbove,
                                     bool leftBelow) const {
    if (color == kNoMaskColor) return 0;
    const int place = at.shift + column;
    const int rowRun = RunThrough((PackedBits(color, at.word) | Bit(place)) & ~leftInRow, place);
    if (rowRun >= 3) return rowRun;
    const int columnRun = ColumnRunThrough(at, row, column, color, leftAbove, leftBelow);
    return columnRun >= 3 ? columnRun : 0;
}

// The column's run through the cell the same way. Where the board's column
// words are its runs' columns, the run comes from the column's word at once
// instead of a walk whose end no branch foresees.
inline int SwapListing::ColumnRunThrough(RowAt at, int row, int column, int color, bool leftAbove, bool leftBelow) const {
    if (!columnsAreRuns_)
        return 1 + (leftAbove ? 0 : CellsAbove(color, at, column)) + (leftBelow ? 0 : CellsBelow(color, at, column));
    const Word here = Bit(row);
    const Word left = (leftAbove ? here >> 1 : 0) | (leftBelow ? here << 1 : 0);
    return RunThrough((cells_->ColorColumn(color, column) | here) & ~left, row);
}

// The pieces lined up by the swap of (i, j), whose row lies `row`, with its
// right neighbour, or with the cell below. The lines come from the cells'
// codes and the masks.
template <bool kDown>
inline int SwapListing::MaskedLinedUp(int i, int j, RowAt row) const {
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(j);
    const std::size_t partner = at + (kDown ? static_cast<std::size_t>(columns_) : 1);
    const int a = MaskColor(cells_->ColorAt(static_cast<int>(at))), b = MaskColor(cells_->ColorAt(static_cast<int>(partner)));
    // Two pieces of one colour leave every line as it is.
    const bool moved = a != b;
    if constexpr (kDown) {
        return LineThrough(row, i, j, b, 0, false, moved) + LineThrough(NextRow(row), i + 1, j, a, 0, moved, false);
    } else {
        const Word movedMask = moved ? ~Word{0} : 0;
        const Word fromPartner = movedMask & Bit(row.shift + j + 1), fromHere = movedMask & Bit(row.shift + j);
        return LineThrough(row, i, j, b, fromPartner, false, false) + LineThrough(row, i, j + 1, a, fromHere, false, false);
    }
}

// The swap of (i, j) with its right neighbour, or with the cell below, both
// movable, when it makes something. The pieces themselves are read only for
// the swaps listed.
template <bool kDown>
void SwapListing::ListMaskedPair(const Board& board, int i, int j, int linedUp, bool combination,
                                 std::vector<SwapOption>& out) {
    constexpr int di = kDown ? 1 : 0, dj = kDown ? 0 : 1;
    const int worth = SwapWorth({i, j, di, dj, linedUp, combination}, rows_ * columns_);
    if (kept_ == SwapsKept::Best && worth < bestWorth_) return;
    const std::size_t at = static_cast<std::size_t>(i) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(j);
    const std::size_t partner = at + (kDown ? static_cast<std::size_t>(columns_) : 1);
    SwapOption option{i, j, di, dj, linedUp, combination};
    // The tutorial may allow the swap from one of its two cells only.
    const auto forward = kDown ? SWAP_DIRECTION::BOTTOM : SWAP_DIRECTION::RIGHT;
    const auto backward = kDown ? SWAP_DIRECTION::TOP : SWAP_DIRECTION::LEFT;
    if (!board.CheckHelpSwapable(*board.nodes[at].item, forward)) {
        if (!board.CheckHelpSwapable(*board.nodes[partner].item, backward)) return;
        option = {i + di, j + dj, -di, -dj, linedUp, combination};
    }
    if (kept_ == SwapsKept::Best && worth > bestWorth_) {
        out.clear();
        bestWorth_ = worth;
    }
    out.push_back(option);
}

std::vector<SwapOption> ListSwaps(const Board& board) {
    SwapListing listing;
    std::vector<SwapOption> options;
    listing.List(board, options);
    return options;
}

}  // namespace crumb
