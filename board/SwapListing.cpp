#include "board/SwapListing.h"

#include "board/Board.h"
#include "model/ItemRules.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace crumb {

namespace {

constexpr int kNoLine = -1;

// Two special pieces that fire together when swapped, even without a line:
// never without a rainbow or a breaker.
bool Combination(ITEM_TYPE a, ITEM_TYPE b) {
    auto rainbowPartner = [](ITEM_TYPE t) { return IsCookie(t) || IsBreaker(t) || IsRainbow(t); };
    return (IsRainbow(a) && rainbowPartner(b)) || (IsRainbow(b) && rainbowPartner(a)) ||
           (IsBreaker(a) && IsBreaker(b));
}

// What the listing asks of a piece's type.
struct TypeFacts {
    bool special = false;  // a rainbow or a breaker
    bool matchable = false;
    bool movable = false;  // when it stands in no cage
    bool rainbow = false;
    bool breaker = false;
    bool rainbowPartner = false;  // fires with a rainbow: a cookie, a breaker or a rainbow
};

constexpr TypeFacts FactsOf(ITEM_TYPE type) {
    return {IsRainbow(type) || IsBreaker(type),
            Matchable(type),
            Movable(type, false),
            IsRainbow(type),
            IsBreaker(type),
            IsCookie(type) || IsBreaker(type) || IsRainbow(type)};
}

// One bit a colour; none for a cell no line continues through.
std::uint32_t ColorBit(int color) {
    constexpr int kShared = 31;
    if (color == kNoLine) return 0;
    return 1u << (color >= 0 && color < kShared ? color : kShared);
}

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
    if (rows_ > kMaskSide || columns_ > kMaskSide ||
        board.nodes.size() != static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_))
        return false;
    const CellRows& cells = board.CellRecord();
    if (!cells.Fit()) return false;
    cells_ = &cells;
    columnsAreRuns_ = cells.ColumnsAreRuns();
    const int stride = columns_ + 1;
    const Word columnBits = Bit(columns_) - 1;
    const Word* const rows = cells.Words();
    // The colours on the board, and none past the last that has masks.
    Word all = 0;
    for (int i = 0; i < rows_; ++i) all |= rows[i];
    constexpr int kColored = kMaskColors - 1;  // colours from 1 have masks
    if (kColored * stride < 64 && (all >> (kColored * stride)) != 0) return false;
    unsigned used = 0;
    for (int color = 1; color <= kColored && (color - 1) * stride < 64; ++color)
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

bool SwapListing::ListByMasks(const Board& board, std::vector<SwapOption>& out) {
    if (!ReadMasks(board)) return false;
    if (columns_ == 0) return true;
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
    return true;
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

void SwapListing::ReadBoard(const Board& board) {
    rows_ = std::max(0, board.Rows());
    columns_ = std::max(0, board.Columns());
    stride_ = static_cast<std::size_t>(columns_) + 2 * kMargin;
    // Only the cells inside are written below, so the margin stays empty.
    const std::size_t size = (static_cast<std::size_t>(rows_) + 2 * kMargin) * stride_;
    if (pieces_.size() != size) {
        pieces_.assign(size, Piece{});
        colors_.assign(size, kNoLine);
        colorSets_.assign(size, 0);
        arrivals_.assign(size, Arrivals{});
        standing_.assign(size, 0);
        candidates_.assign(size, Candidates::None);
    }
    for (const Node& node : board.nodes) {
        const Item* item = node.item;
        const std::size_t at = At(node.i, node.j);
        const TypeFacts facts = item ? FactsOf(item->type) : TypeFacts{};
        // A line continues through a piece as the board's match finder judges it.
        const bool continues = facts.matchable && !item->destroying && item->node;
        pieces_[at] = {item, facts.special};
        colors_[at] = continues ? item->color : kNoLine;
        colorSets_[at] = ColorBit(colors_[at]);
    }
    ReadArrivals();
}

// A cell's lines, from the sets of the two cells on either side of it: of
// one colour, two sets meet in that colour's bit, of two colours in nothing.
// A piece arriving from one side leaves that side's cell to the piece it
// exchanges with, so only the cells beyond its other sides count for it.
void SwapListing::ReadArrivals() {
    const std::size_t down = stride_;
    const ColorSet* set = colorSets_.data();
    for (int i = 0; i < rows_; ++i)
        for (std::size_t at = At(i, 0), end = at + static_cast<std::size_t>(columns_); at < end; ++at) {
            const ColorSet left = Pair(at - 2, at - 1), right = Pair(at + 1, at + 2);
            const ColorSet above = Pair(at - 2 * down, at - down), below = Pair(at + down, at + 2 * down);
            const ColorSet inRow = left | (set[at - 1] & set[at + 1]) | right;
            const ColorSet inColumn = above | (set[at - down] & set[at + down]) | below;
            arrivals_[at] = {inColumn | right, inColumn | left, inRow | below, inRow | above};
            standing_[at] = set[at] & (inRow | inColumn);
        }
}

// Whether exchanging the pieces at `at` and its right neighbour may make a
// line: one of them completes one where it arrives. Two pieces of one colour
// change nothing: they count the lines they stand in already.
inline bool SwapListing::MayLineRight(std::size_t at) const {
    const std::size_t to = at + 1;
    const ColorSet movedRight = colorSets_[at], movedLeft = colorSets_[to];
    return ((movedRight & arrivals_[to].fromLeft) | (movedLeft & arrivals_[at].fromRight) |
            (movedRight & movedLeft & (standing_[at] | standing_[to]))) != 0;
}

// The same for `at` and the cell below it.
inline bool SwapListing::MayLineDown(std::size_t at) const {
    const std::size_t to = at + stride_;
    const ColorSet movedDown = colorSets_[at], movedUp = colorSets_[to];
    return ((movedDown & arrivals_[to].fromAbove) | (movedUp & arrivals_[at].fromBelow) |
            (movedDown & movedUp & (standing_[at] | standing_[to]))) != 0;
}

// The pieces the board's match finder sees in lines through `cell`: the row's
// run when it is three or longer, else the column's. Only the two lines
// through a swapped cell can change with the swap, so only they are walked.
inline int SwapListing::LinedUp(std::size_t cell) const {
    const int color = colors_[cell];
    if (color == kNoLine) return 0;
    const auto down = static_cast<std::ptrdiff_t>(stride_);
    const int inRow = 1 + Run(cell, -1, color) + Run(cell, 1, color);
    if (inRow >= 3) return inRow;
    const int inColumn = 1 + Run(cell, -down, color) + Run(cell, down, color);
    return inColumn >= 3 ? inColumn : 0;
}

// The cells of `color` next to `cell` one way; the margin ends every run.
inline int SwapListing::Run(std::size_t cell, std::ptrdiff_t step, int color) const {
    int count = 0;
    for (auto at = cell + static_cast<std::size_t>(step); colors_[at] == color; at += static_cast<std::size_t>(step))
        ++count;
    return count;
}

void SwapListing::List(const Board& board, std::vector<SwapOption>& out, SwapsKept kept) {
    out.clear();
    rows_ = std::max(0, board.Rows());
    columns_ = std::max(0, board.Columns());
    kept_ = kept;
    bestWorth_ = 0;
    if (ListByMasks(board, out)) return;
    ListByGrid(board, out);
    if (kept == SwapsKept::All) return;
    const int cells = rows_ * columns_;
    int best = 0;
    for (const SwapOption& o : out) best = std::max(best, SwapWorth(o, cells));
    std::erase_if(out, [&](const SwapOption& o) { return SwapWorth(o, cells) < best; });
}

void SwapListing::ListByGrid(const Board& board, std::vector<SwapOption>& out) {
    ReadBoard(board);
    MarkCandidates();
    // Room for every pair at once, so a caller keeping `out` never grows it.
    out.reserve(2 * static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_));
    for (int i = 0; i < rows_; ++i)
        for (int j = 0; j < columns_; ++j) {
            const Candidates marked = candidates_[At(i, j)];
            if (marked == Candidates::None) continue;
            if (marked != Candidates::Down) ListPair(board, i, j, 0, 1, out);
            if (marked != Candidates::Right) ListPair(board, i, j, 1, 0, out);
        }
}

// The pairs worth a closer look: those that may make a line, and those with a
// special piece, which may fire as a pair. A cell on the last column or row
// pairs with the margin, which holds no piece and completes no line.
void SwapListing::MarkCandidates() {
    for (int i = 0; i < rows_; ++i)
        for (std::size_t at = At(i, 0), end = at + static_cast<std::size_t>(columns_); at < end; ++at) {
            // Both tests are cheap and most fail: taken whole, without a
            // branch on each part, they cost fewer instructions than cut short.
            const bool special = pieces_[at].special;
            const bool right = MayLineRight(at) | special | pieces_[at + 1].special;
            const bool down = MayLineDown(at) | special | pieces_[at + stride_].special;
            candidates_[at] = static_cast<Candidates>(static_cast<int>(right) | static_cast<int>(down) << 1);
        }
}

void SwapListing::ListPair(const Board& board, int i, int j, int di, int dj, std::vector<SwapOption>& out) {
    const std::size_t at = At(i, j), partner = At(i + di, j + dj);
    const Piece& from = pieces_[at];
    const Piece& to = pieces_[partner];
    if (!from.item || !to.item) return;
    SwapOption option{i, j, di, dj};
    option.combination = (from.special || to.special) && Combination(from.item->type, to.item->type);
    // Look with the pieces' colours exchanged in their cells, then put them back.
    std::swap(colors_[at], colors_[partner]);
    option.linedUp = LinedUp(at) + LinedUp(partner);
    std::swap(colors_[at], colors_[partner]);
    // A pair let through for its special pieces may still make nothing;
    // whether the pieces can move is asked of the rest only.
    if (option.linedUp == 0 && !option.combination) return;
    if (!from.item->Movable() || !to.item->Movable()) return;
    // The tutorial may allow the swap from one of its two cells only.
    const auto forward = di ? SWAP_DIRECTION::BOTTOM : SWAP_DIRECTION::RIGHT;
    const auto backward = di ? SWAP_DIRECTION::TOP : SWAP_DIRECTION::LEFT;
    if (!board.CheckHelpSwapable(*from.item, forward)) {
        if (!board.CheckHelpSwapable(*to.item, backward)) return;
        option = {i + di, j + dj, -di, -dj, option.linedUp, option.combination};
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
