#pragma once

#include "model/Kinds.h"

#include <vector>

namespace crumb {

class GameData;

// What one claim pays: coins and booster stocks.
struct DailyGrant {
    struct Boosters {
        BOOSTER_TYPE type = BOOSTER_TYPE::NONE;
        int amount = 0;
        friend bool operator==(const Boosters&, const Boosters&) = default;
    };
    int coins = 0;
    std::vector<Boosters> boosters;
    friend bool operator==(const DailyGrant&, const DailyGrant&) = default;
};

// Rewards are paid into the progress file before the feature marks them
// paid. When the file cannot be written, what was already added is taken
// back and false is returned: the reward stays unpaid and can be claimed
// again, rather than held only in memory and lost with the next kill.
bool PayGrant(GameData& data, const DailyGrant& grant);
bool PayCoins(GameData& data, int amount);
bool PayBooster(GameData& data, BOOSTER_TYPE booster, int amount);

}  // namespace crumb
