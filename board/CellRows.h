#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace crumb {

// What the board's cells hold, as bitboards (a 64-bit mask per board row and
// per column), for the searches that read the whole board.
//
// The colours runs continue through: colour c takes the bits from
// (c - 1) * (columns + 1) on, one a column, with a clear bit after each
// colour so that no run spills into the next. A cell of a column then sits
// at the same bit of every row's mask, so the runs of both axes come from a
// few shifts and ands of whole rows. Beside them, what the pieces are, a bit
// a column: the pieces that can move, the rainbows, the breakers, and the
// pieces that fire with a rainbow. And the board by columns, a bit a row:
// the pieces that can move, and for each colour the pieces of it that can
// line up (breaking or not), for the hint's search along columns.
//
// The masks are kept up to date cell by cell. The board notes each cell whose piece
// changed in a way a search could see, and the next search rereads only
// those: between two searches a cascade changes a few columns, not the board.
class CellRows {
public:
    static constexpr int kNone = std::numeric_limits<int>::min();  // no run continues through the cell
    static constexpr int kColumnColors = 8;  // colours 0 to 7 have column masks

    enum Kind : std::uint8_t {
        kMovable = 1u << 0,
        kRainbow = 1u << 1,
        kBreaker = 1u << 2,
        kRainbowPartner = 1u << 3,  // a cookie, a breaker or a rainbow
    };
    struct Facts {
        int color = kNone;    // that a run continues through
        int matched = kNone;  // of a piece that lines up, whether a run continues through it now or not
        std::uint8_t kinds = 0;
        bool operator==(const Facts&) const = default;
    };
    struct Kinds {
        std::uint64_t movable = 0, rainbow = 0, breaker = 0, rainbowPartner = 0;
        bool operator==(const Kinds&) const = default;
    };

    // An empty board of `rows` by `columns`.
    void Reset(int rows, int columns) {
        columns_ = columns;
        stride_ = static_cast<std::uint64_t>(columns) + 1;
        const auto cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
        words_.assign(static_cast<std::size_t>(rows), 0);
        kinds_.assign(static_cast<std::size_t>(rows), Kinds{});
        facts_.assign(cells, Facts{});
        changed_.assign(static_cast<std::size_t>(rows), 0);
        unfit_ = 0;
        colorColumns_.assign(static_cast<std::size_t>(kColumnColors * columns), 0);
        movableColumns_.assign(static_cast<std::size_t>(columns), 0);
        columnsUnfit_ = rows > 64 ? 1 : 0;
        gaps_ = 0;
    }

    // A row's bit for column j also stands for columns j + 64, j + 128...
    // of a board wider than 64 columns.
    void Changed(int row, int column) { changed_[static_cast<std::size_t>(row)] |= std::uint64_t{1} << (column & 63); }

    // Rereads the cells changed since the last refresh; `factsOf(cell)` says
    // what the cell holds now.
    template <class FactsOf>
    void Refresh(FactsOf factsOf) {
        for (std::size_t row = 0; row < changed_.size(); ++row) {
            for (std::uint64_t columns = std::exchange(changed_[row], 0); columns != 0; columns &= columns - 1) {
                const auto column = static_cast<std::uint64_t>(std::countr_zero(columns));
                for (std::uint64_t j = column; j < static_cast<std::uint64_t>(columns_); j += 64) {
                    const int cell = static_cast<int>(row * static_cast<std::size_t>(columns_) + j);
                    Put(row, j, cell, factsOf(cell));
                }
            }
        }
    }

    // Whether every cell's colour has its bit in the row mask: always so on
    // a board within BoardLimits, with pieces of the game's colours; the
    // run search checks it in the debug builds.
    bool Fit() const { return unfit_ == 0; }
    const std::uint64_t* Words() const { return words_.data(); }
    // A board wider than 64 columns keeps no kinds.
    const Kinds& KindsOf(int row) const { return kinds_[static_cast<std::size_t>(row)]; }
    // Whether every piece that lines up has a colour with column masks, on
    // a board no taller than 64 rows.
    bool ColumnsFit() const { return columnsUnfit_ == 0; }
    // Whether, besides, every piece that lines up has a run continue through
    // it (none is breaking, none is out of its cell): then a colour's column
    // masks are its runs' columns too.
    bool ColumnsAreRuns() const { return columnsUnfit_ == 0 && gaps_ == 0; }
    std::uint64_t ColorColumn(int color, int column) const {
        return colorColumns_[static_cast<std::size_t>(color * columns_ + column)];
    }
    std::uint64_t MovableColumn(int column) const { return movableColumns_[static_cast<std::size_t>(column)]; }
    int ColorAt(int cell) const { return facts_[static_cast<std::size_t>(cell)].color; }

    bool operator==(const CellRows& other) const {
        return columns_ == other.columns_ && words_ == other.words_ && kinds_ == other.kinds_ &&
               facts_ == other.facts_ && unfit_ == other.unfit_ && colorColumns_ == other.colorColumns_ &&
               movableColumns_ == other.movableColumns_ && columnsUnfit_ == other.columnsUnfit_ && gaps_ == other.gaps_;
    }

private:
    void Put(std::size_t row, std::uint64_t column, int cell, Facts facts) {
        Facts& now = facts_[static_cast<std::size_t>(cell)];
        if (now.color != facts.color) {
            if (now.color != kNone) {
                if (const std::uint64_t bit = BitOf(now.color, column); bit < 64) words_[row] &= ~(std::uint64_t{1} << bit);
                else --unfit_;
            }
            if (facts.color != kNone) {
                if (const std::uint64_t bit = BitOf(facts.color, column); bit < 64) words_[row] |= std::uint64_t{1} << bit;
                else ++unfit_;
            }
        }
        if (now.matched != facts.matched && row < 64) {
            const std::uint64_t bit = std::uint64_t{1} << row;
            if (now.matched != kNone) {
                if (HasColumns(now.matched)) colorColumns_[ColumnAt(now.matched, column)] &= ~bit;
                else --columnsUnfit_;
            }
            if (facts.matched != kNone) {
                if (HasColumns(facts.matched)) colorColumns_[ColumnAt(facts.matched, column)] |= bit;
                else ++columnsUnfit_;
            }
        }
        if ((now.kinds ^ facts.kinds) & kMovable && row < 64) movableColumns_[column] ^= std::uint64_t{1} << row;
        if (now.kinds != facts.kinds && column < 64) {
            Kinds& kinds = kinds_[row];
            const std::uint64_t bit = std::uint64_t{1} << column;
            const auto keep = [&](std::uint64_t& word, Kind kind) { word = (word & ~bit) | (facts.kinds & kind ? bit : 0); };
            keep(kinds.movable, kMovable);
            keep(kinds.rainbow, kRainbow);
            keep(kinds.breaker, kBreaker);
            keep(kinds.rainbowPartner, kRainbowPartner);
        }
        gaps_ += Gap(facts) - Gap(now);
        now = facts;
    }
    static int Gap(const Facts& facts) { return facts.matched != facts.color ? 1 : 0; }
    static bool HasColumns(int color) { return color >= 0 && color < kColumnColors; }
    std::size_t ColumnAt(int color, std::uint64_t column) const {
        return static_cast<std::size_t>(color) * static_cast<std::size_t>(columns_) + column;
    }
    std::uint64_t BitOf(int color, std::uint64_t column) const {
        return static_cast<std::uint32_t>(color - 1) * stride_ + column;
    }

    int columns_ = 0;
    std::uint64_t stride_ = 1;
    std::vector<std::uint64_t> words_;
    std::vector<Kinds> kinds_;
    std::vector<Facts> facts_;            // by cell
    std::vector<std::uint64_t> changed_;  // by row, a bit a column
    int unfit_ = 0;                       // cells whose colour's bit is past the row mask
    std::vector<std::uint64_t> colorColumns_;  // by colour, then column
    std::vector<std::uint64_t> movableColumns_;
    int columnsUnfit_ = 0;  // cells whose colour has no column masks, and one for a board too tall
    int gaps_ = 0;          // cells whose piece lines up but no run continues through it
};

}  // namespace crumb
