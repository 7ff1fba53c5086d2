#pragma once

#include "model/Kinds.h"

namespace crumb {

class GameData;

// Rewards are paid into the progress file before the feature marks them
// paid. When the file cannot be written the old count is put back and false
// is returned: the reward stays unpaid and can be claimed again, rather than
// held only in memory and lost with the next kill.
bool PayCoins(GameData& data, int amount);
bool PayBooster(GameData& data, BOOSTER_TYPE booster, int amount);

}  // namespace crumb
