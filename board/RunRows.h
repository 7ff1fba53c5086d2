#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace crumb {

// The colours runs continue through, one word a board row: colour c takes
// the bits from (c - 1) * (columns + 1) on, one a column, with a clear bit
// after each colour so that no run spills into the next. A cell of a column
// then sits at the same bit of every row's word, so the runs of both axes
// come from a few shifts and ands of whole rows.
//
// The words are kept cell by cell. The board notes each cell whose piece
// changed in a way a run could see, and the next search rereads only those:
// between two searches a cascade changes a few columns, not the board.
class RunRows {
public:
    static constexpr int kNone = std::numeric_limits<int>::min();  // no run continues through the cell

    // An empty board of `rows` by `columns`.
    void Reset(int rows, int columns) {
        columns_ = columns;
        stride_ = static_cast<std::uint64_t>(columns) + 1;
        const auto cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
        words_.assign(static_cast<std::size_t>(rows), 0);
        colors_.assign(cells, kNone);
        changed_.assign((cells + 63) / 64, 0);
        unfit_ = 0;
    }

    void Changed(int cell) { changed_[static_cast<std::size_t>(cell) >> 6] |= std::uint64_t{1} << (cell & 63); }

    // Rereads the cells changed since the last refresh; `colorOf(cell)` is
    // the colour a run continues through there, or kNone.
    template <class ColorOf>
    void Refresh(ColorOf colorOf) {
        for (std::size_t w = 0; w < changed_.size(); ++w)
            for (std::uint64_t bits = std::exchange(changed_[w], 0); bits != 0; bits &= bits - 1) {
                const int cell = static_cast<int>(w * 64) + std::countr_zero(bits);
                Put(cell, colorOf(cell));
            }
    }

    // Whether every cell's colour has its bit in the word: a board too wide,
    // or a colour past the word's room, is searched another way.
    bool Fit() const { return unfit_ == 0; }
    const std::uint64_t* Words() const { return words_.data(); }

    bool operator==(const RunRows& other) const {
        return columns_ == other.columns_ && words_ == other.words_ && colors_ == other.colors_ && unfit_ == other.unfit_;
    }

private:
    void Put(int cell, int color) {
        int& now = colors_[static_cast<std::size_t>(cell)];
        if (now == color) return;
        const auto row = static_cast<std::size_t>(cell / columns_);
        const auto column = static_cast<std::uint64_t>(cell % columns_);
        if (now != kNone) {
            if (const std::uint64_t bit = BitOf(now, column); bit < 64) words_[row] &= ~(std::uint64_t{1} << bit);
            else --unfit_;
        }
        if (color != kNone) {
            if (const std::uint64_t bit = BitOf(color, column); bit < 64) words_[row] |= std::uint64_t{1} << bit;
            else ++unfit_;
        }
        now = color;
    }
    std::uint64_t BitOf(int color, std::uint64_t column) const {
        return static_cast<std::uint32_t>(color - 1) * stride_ + column;
    }

    int columns_ = 0;
    std::uint64_t stride_ = 1;
    std::vector<std::uint64_t> words_;
    std::vector<int> colors_;
    std::vector<std::uint64_t> changed_;  // a bit a cell
    int unfit_ = 0;                       // cells whose colour's bit is past the word
};

}  // namespace crumb
