#include "tools/play/SwapListing.h"

#include "board/Board.h"
#include "model/ItemRules.h"

#include <algorithm>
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

// A piece a line of its colour continues through, as the board's match finder
// judges it.
int RunColor(const Item& piece) {
    const bool continues = !piece.destroying && piece.Matchable() && piece.node;
    return continues ? piece.color : kNoLine;
}

}  // namespace

void SwapListing::ReadBoard(const Board& board) {
    rows_ = std::max(0, board.Rows());
    columns_ = std::max(0, board.Columns());
    stride_ = static_cast<std::size_t>(columns_) + 2;
    // Only the cells inside are written below, so the margin stays empty.
    const std::size_t size = (static_cast<std::size_t>(rows_) + 2) * stride_;
    if (pieces_.size() != size) {
        pieces_.assign(size, Piece{});
        colors_.assign(size, kNoLine);
    }
    for (const Node& node : board.nodes) {
        const Item* item = node.item;
        const std::size_t at = At(node.i, node.j);
        pieces_[at] = {item, item && (IsRainbow(item->type) || IsBreaker(item->type))};
        colors_[at] = item ? RunColor(*item) : kNoLine;
    }
}

// The pieces the board's match finder sees in lines through `cell`: the row's
// run when it is three or longer, else the column's. Only the two lines
// through a swapped cell can change with the swap, so only they are walked.
inline int SwapListing::LinedUp(std::size_t cell) const {
    const int color = ColorAt(cell);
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
    for (auto at = cell + static_cast<std::size_t>(step); ColorAt(at) == color; at += static_cast<std::size_t>(step))
        ++count;
    return count;
}

void SwapListing::List(const Board& board, std::vector<SwapOption>& out) {
    out.clear();
    ReadBoard(board);
    // A cell on the last column or row pairs with the margin, which holds no piece.
    for (int i = 0; i < rows_; ++i)
        for (int j = 0; j < columns_; ++j) {
            ListPair(board, i, j, 0, 1, out);
            ListPair(board, i, j, 1, 0, out);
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
    // Most pairs make nothing: whether the pieces can move is asked of the rest only.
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
