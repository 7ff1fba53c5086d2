#include "board/CellRows.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace crumb {
namespace {

// The word a row should have for the colours of its cells (kNone for none)
// on a board `columns` wide.
std::uint64_t RowWord(const std::vector<int>& colors, int columns) {
    std::uint64_t word = 0;
    for (int j = 0; j < static_cast<int>(colors.size()); ++j)
        if (colors[static_cast<std::size_t>(j)] != CellRows::kNone)
            word |= std::uint64_t{1} << ((colors[static_cast<std::size_t>(j)] - 1) * (columns + 1) + j);
    return word;
}

// Cells changed between refreshes, some more than once: only the colour
// they hold at the refresh counts, and a cell left unchanged keeps its bit.
TEST(CellRows, KeepsEachRowsWordAsItsCellsChange) {
    constexpr int kRows = 2, kColumns = 4;
    CellRows rows;
    rows.Reset(kRows, kColumns);
    std::map<int, int> board;  // cell -> colour
    // A piece of an odd colour can move; one of colour 6 is a rainbow.
    const auto factsOf = [&](int cell) {
        if (!board.count(cell)) return CellRows::Facts{};
        const int color = board[cell];
        const auto kinds = static_cast<std::uint8_t>((color % 2 ? CellRows::kMovable : 0) | (color == 6 ? CellRows::kRainbow : 0));
        return CellRows::Facts{color, kinds};
    };
    const auto refresh = [&] { rows.Refresh(factsOf); };
    const auto kindsOf = [&](int row) {
        CellRows::Kinds kinds;
        for (int j = 0; j < kColumns; ++j) {
            const std::uint8_t k = factsOf(row * kColumns + j).kinds;
            if (k & CellRows::kMovable) kinds.movable |= std::uint64_t{1} << j;
            if (k & CellRows::kRainbow) kinds.rainbow |= std::uint64_t{1} << j;
        }
        return kinds;
    };
    const auto colors = [&](int row) {
        std::vector<int> out;
        for (int j = 0; j < kColumns; ++j) {
            const int cell = row * kColumns + j;
            out.push_back(board.count(cell) ? board[cell] : CellRows::kNone);
        }
        return out;
    };
    struct Step {
        int cell, color;  // kNone: the cell empties
    };
    const std::vector<std::vector<Step>> waves = {
        {{0, 1}, {1, 1}, {2, 2}, {5, 3}, {7, 6}},
        {{1, 2}, {2, CellRows::kNone}, {5, 3}},  // 5 changes to what it was
        {{0, 4}, {0, 1}, {6, 5}, {7, CellRows::kNone}, {3, 6}},
    };
    for (const auto& wave : waves) {
        for (const Step& s : wave) {
            if (s.color == CellRows::kNone) board.erase(s.cell);
            else board[s.cell] = s.color;
            rows.Changed(s.cell / kColumns, s.cell % kColumns);
        }
        refresh();
        ASSERT_TRUE(rows.Fit());
        for (int i = 0; i < kRows; ++i) {
            EXPECT_EQ(rows.Words()[i], RowWord(colors(i), kColumns)) << "row " << i;
            EXPECT_TRUE(rows.KindsOf(i) == kindsOf(i)) << "row " << i;
        }
    }
}

// A colour whose bit lies past the word makes the rows unfit until the last
// such cell changes back; the bits of the other cells are kept meanwhile.
TEST(CellRows, AColourPastTheWordIsCountedUntilItLeaves) {
    constexpr int kColumns = 9;  // ten bits a colour: colour 7 has room for its first four columns
    CellRows rows;
    rows.Reset(1, kColumns);
    std::vector<int> row(kColumns, CellRows::kNone);
    const auto put = [&](int cell, int color) {
        row[static_cast<std::size_t>(cell)] = color;
        rows.Changed(0, cell);
        rows.Refresh([&](int k) { return CellRows::Facts{row[static_cast<std::size_t>(k)], 0}; });
        return rows.Fit();
    };
    EXPECT_TRUE(put(0, 6));
    EXPECT_FALSE(put(5, 7));
    EXPECT_FALSE(put(1, 7));  // fits, but cell 5 does not
    EXPECT_TRUE(put(5, 2));
    EXPECT_FALSE(put(2, 0));  // no colour 0: its bit lies below the word, read as past it
    EXPECT_TRUE(put(2, CellRows::kNone));
    EXPECT_EQ(rows.Words()[0], RowWord(row, kColumns));
}

}  // namespace
}  // namespace crumb
