#pragma once

#include "model/ItemRules.h"

namespace crumb {

// The largest board the board engine plays. It keeps what its cells hold as
// 64-bit masks (board/CellRows.h): a row's mask gives every colour one bit a
// column and a clear bit after it, so that no run spills into the next
// colour, which makes colours x (columns + 1) - 1 bits; a column's mask
// takes a bit a row, and the hint's search shifts it by two rows either way.
// Every colour the game has must fit, as any of them can be laid out or
// dealt. The loader refuses larger levels, so the board needs no other way
// to search them. Every shipped level is 5 to 9 columns wide.
struct BoardLimits {
    static constexpr int kMaskBits = 64;
    static constexpr int kColours = maxColors;
    static constexpr int kColumns = (kMaskBits + 1) / kColours - 1;
    static constexpr int kHintMargin = 2;
    static constexpr int kRows = kMaskBits - 2 * kHintMargin;

    static constexpr bool Holds(int rows, int columns) {
        return rows >= 1 && columns >= 1 && rows <= kRows && columns <= kColumns;
    }
};
static_assert(BoardLimits::kColours * (BoardLimits::kColumns + 1) - 1 <= BoardLimits::kMaskBits);

}  // namespace crumb
