/*
 * Folds a batch of writes into one entry per player and level, and gives friend scores a fixed
 * order.
 */
#include "server/ScoreStore.h"

#include <algorithm>

namespace crumb::server {

MergedWrites Merge(const WriteBatch& batch) {
    MergedWrites merged;
    for (const PendingWrite* write : batch.writes) {
        auto [player, added] = merged.openedLevels.try_emplace(write->fbID, write->openedLevel);
        if (!added) player->second = std::max(player->second, write->openedLevel);
        for (const LevelResult& r : write->results) {
            auto [best, fresh] = merged.results.try_emplace({write->fbID, r.level}, r.score, r.star);
            if (!fresh) {
                // Score and star rise separately: 900 with 3 stars and 1200 with 2 merge to 1200
                // with 3.
                best->second.first = std::max(best->second.first, r.score);
                best->second.second = std::max(best->second.second, r.star);
            }
        }
    }
    return merged;
}

void SortFriendScores(std::vector<FriendScore>& scores) {
    std::sort(scores.begin(), scores.end(), [](const FriendScore& a, const FriendScore& b) {
        if (a.score != b.score) return a.score > b.score;
        // Without leading zeros the shorter text is the smaller number, so "99" comes before
        // "100", which plain text order would reverse.
        if (a.fbID.size() != b.fbID.size()) return a.fbID.size() < b.fbID.size();  // numeric order of digit texts
        return a.fbID < b.fbID;
    });
}

}  // namespace crumb::server
