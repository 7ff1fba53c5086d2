#pragma once

#include "online/FBController.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace crumb {

// One row of a level's small leaderboard: the player or one of the two best
// friends, best first.
struct LeaderboardRow {
    std::string id;
    std::string label;  // "1. Ada": the position, a point, a blank and the first name
    std::uint64_t score = 0;
    bool isPlayer = false;
};

// The rows of the level's leaderboard: the two friends with the best scores
// and the player, ranked by score. Among equal scores the later entry ranks
// higher: of two friends the one the server listed later, and the player
// above any friend. A friend without a first name shows the position alone;
// the player's own id among the friends' scores is left out.
std::vector<LeaderboardRow> RankLeaderboard(const std::string& playerId, const std::string& playerName,
                                            std::uint64_t playerScore,
                                            const std::vector<std::pair<std::uint64_t, std::uint64_t>>& friendScores,
                                            const std::vector<FBFriend>& friends);

}  // namespace crumb
