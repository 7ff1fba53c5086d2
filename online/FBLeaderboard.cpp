/*
 * Turns the friends' scores for a level into at most three finished rows. The friends are ranked
 * and cut to two before the player is inserted, so the player has a row however low the score, and
 * names are looked up only for the rows that remain.
 */
#include "online/FBLeaderboard.h"

#include <algorithm>

namespace crumb {
namespace {

struct Entry {
    std::string id;
    std::uint64_t score = 0;
};

// Best first; among equals the later entry first.
void RankByScore(std::vector<Entry>& entries) {
    // The stable sort keeps equal scores in their current order, so reversing first puts the later
    // one ahead: A 50, B 50 becomes B, A.
    std::reverse(entries.begin(), entries.end());
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
}

}  // namespace

std::vector<LeaderboardRow> RankLeaderboard(const std::string& playerId, const std::string& playerName,
                                            std::uint64_t playerScore,
                                            const std::vector<std::pair<std::uint64_t, std::uint64_t>>& friendScores,
                                            const std::vector<FBFriend>& friends) {
    std::vector<Entry> entries;
    for (const auto& [id, score] : friendScores) {
        std::string text = std::to_string(id);
        // Ids are compared as text because the player's id comes as text.
        if (text != playerId) entries.push_back({std::move(text), score});
    }
    RankByScore(entries);
    if (entries.size() > 2) entries.resize(2);
    // The player goes above the first friend who does not beat them; the
    // friends keep their order among themselves.
    const auto place = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.score <= playerScore; });
    entries.insert(place, {playerId, playerScore});

    std::vector<LeaderboardRow> rows;
    for (std::size_t p = 0; p < entries.size(); ++p) {
        LeaderboardRow row;
        row.id = entries[p].id;
        row.score = entries[p].score;
        row.isPlayer = entries[p].id == playerId;
        std::string name;
        if (row.isPlayer) {
            name = playerName;
        } else {
            const auto found = std::find_if(friends.begin(), friends.end(), [&](const FBFriend& f) { return f.id == row.id; });
            if (found != friends.end()) name = found->firstName;
        }
        row.label = std::to_string(p + 1) + ". " + name;
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace crumb
