// The row runs of a cascade's pass, kept up to date as its pieces break.
#include "board/CascadeRowRuns.h"

#include "board/Item.h"
#include "board/Node.h"

#include <algorithm>
#include <span>
#include <utility>

namespace crumb {

// A cell on a long row run hands back that run in a search of the whole
// board too: those lists are the row runs.
void CascadeRowRuns::TakeRowRuns(const MatchTable& runs, MatchTable& out) {
    out.Clear();
    for (std::size_t k = 0; k < runs.size(); ++k)
        if (const std::span<Item* const> run = runs[k]; run[1]->node->i == run[0]->node->i) out.Add(run);
}

// A breaking piece cuts the runs through it and no other, so the row runs
// left are the stretches of the runs before whose pieces do not break: each
// cell's list keeps its start and reaches out each way up to the first
// breaking piece, and a list that grows too short, or whose start breaks, is
// gone.
void CascadeRowRuns::CutBreakingPieces(const MatchTable& rowRuns, MatchTable& out) {
    const auto breaking = [](const Item* p) { return p->destroying; };
    out.Clear();
    for (std::size_t k = 0; k < rowRuns.size(); ++k) {
        const std::span<Item* const> run = rowRuns[k];
        const Item* start = run.front();
        if (start->destroying) continue;
        // The list holds the start, the pieces to its left outwards, then
        // those to its right outwards.
        const auto right = std::find_if(run.begin() + 1, run.end(),
                                        [start](const Item* p) { return p->node->j > start->node->j; });
        const auto leftEnd = std::find_if(run.begin() + 1, right, breaking);
        const auto rightEnd = std::find_if(right, run.end(), breaking);
        const auto length = static_cast<std::size_t>((leftEnd - run.begin()) + (rightEnd - right));
        if (length < 3) continue;
        const std::span<Item*> list = out.AddList(length);
        const auto rest = std::copy(run.begin(), leftEnd, list.begin());
        std::copy(right, rightEnd, rest);
    }
}

const MatchTable& CascadeRowRuns::Update(const MatchTable& pass, bool& known) {
    if (!known) {
        TakeRowRuns(pass, runs_);
        known = true;
    }
    bool cut = false;
    for (std::size_t k = 0; !cut && k < runs_.size(); ++k)
        cut = std::any_of(runs_[k].begin(), runs_[k].end(), [](const Item* p) { return p->destroying; });
    if (!cut) return runs_;
    CutBreakingPieces(runs_, cut_);
    std::swap(runs_, cut_);
    return runs_;
}

MatchTable CascadeRowRuns::TakeSpareTable() {
    if (spareTables_.empty()) return {};
    MatchTable table = std::move(spareTables_.back());
    spareTables_.pop_back();
    return table;
}

}  // namespace crumb
