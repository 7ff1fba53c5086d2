#pragma once

#include "board/MatchTable.h"

#include <vector>

namespace crumb {

// The cascade's tables kept from pass to pass: the row runs of the current
// pass as pieces start to break, and the tables of cascades that have ended,
// kept for the next ones (several cascades can run at once).
class CascadeRowRuns {
public:
    // What one pass of a cascade has learnt of its row runs.
    struct Pass {
        bool known = false;    // Runs() holds the row runs of the pass
        bool settled = false;  // and every piece of them has had its look for a bomb or an X
    };

    // Within a pass the board changes only by pieces starting to break, and
    // the pass's own table was searched on the board as the pass began: its
    // row runs, cut by the pieces broken since, are the row runs now.
    const MatchTable& Update(const MatchTable& pass, bool& known);

    // The row runs, as GetMatches(FIND_DIRECTION::ROW, 3) finds them, of a
    // table of the board's runs of three; and of row runs once some of their
    // pieces have started to break.
    static void TakeRowRuns(const MatchTable& runs, MatchTable& out);
    static void CutBreakingPieces(const MatchTable& rowRuns, MatchTable& out);

    MatchTable TakeSpareTable();
    void GiveBack(MatchTable table) { spareTables_.push_back(std::move(table)); }

private:
    MatchTable runs_;
    MatchTable cut_;
    std::vector<MatchTable> spareTables_;
};

}  // namespace crumb
