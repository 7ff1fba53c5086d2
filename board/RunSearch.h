#pragma once

#include "board/CellRows.h"
#include "board/MatchTable.h"
#include "model/Kinds.h"

#include <cstdint>
#include <vector>

namespace crumb {

class Board;

// The whole-board run search, and the cell record it reads (CellRows): the
// board notes each cell a search could see change, and the next search
// rereads only those. Runs come from the record's row bit masks with a few
// shifts and ands (the loader refuses boards the masks cannot hold, see
// BoardLimits). The lists come out as asking Board::FindMatches of every
// cell would give them, in cell order, without walking each run again from
// each of its cells.
class RunSearch {
public:
    // An empty board of `rows` by `columns`.
    void Reset(int rows, int columns) { cells_.Reset(rows, columns); }
    void Changed(int row, int column) { cells_.Changed(row, column); }
    // The cell record, up to date with `board`.
    const CellRows& Cells(const Board& board);
    // The runs at least `matches` long along `direction` (both axes for
    // NONE); a cell on a long row run hands that back, never its column.
    void Find(const Board& board, FIND_DIRECTION direction, int matches, MatchTable& out);

private:
    static CellRows::Facts CellFactsAt(const Board& board, int cell);
    bool CellsMatchBoard(const Board& board) const;
    // Kept out of line: inlined into Find, the search of an unchanged board
    // (the most common) took a fifth longer.
    [[gnu::noinline]] void FindOnMasks(const Board& board, FIND_DIRECTION direction, int matches, MatchTable& out);

    struct RunSpan {
        int first = 0, last = 0;  // the end cells of the run a cell hands back
        int step = 1;             // 1 along a row, the row length down a column
    };
    static void AddRun(const Board& board, int start, RunSpan span, MatchTable& out);

    CellRows cells_;
    // Each row's bit mask of the cells on a row run and on a column run long enough.
    std::vector<std::uint64_t> runInRow_, runInColumn_;
};

}  // namespace crumb
