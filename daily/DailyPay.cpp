/*
 * Applies a grant as a run of saves, coins first and then the boosters in order, and remembers the
 * old counts so that a failed save can be undone.
 */
#include "daily/DailyPay.h"

#include "engine/Log.h"
#include "progress/GameData.h"

#include <climits>

namespace crumb {
namespace {

int SaturatingAdd(int a, int b) {
    // Tested before adding, because signed overflow is undefined; INT_MAX - b itself cannot
    // overflow for a positive b.
    if (b > 0 && a > INT_MAX - b) return INT_MAX;
    return a + b;
}

}  // namespace

bool PayGrant(GameData& data, const DailyGrant& grant) {
    const int coinsBefore = data.GetPlayerCoin();
    std::vector<int> stocksBefore;
    bool saved = grant.coins == 0 || data.SavePlayerCoin(SaturatingAdd(coinsBefore, grant.coins));
    for (const auto& boosters : grant.boosters) {
        if (!saved) break;
        // Recorded before its save, so the booster whose save fails is restored too; boosters not
        // reached have no entry.
        stocksBefore.push_back(data.GetBooster(boosters.type));
        saved = data.SaveBooster(boosters.type, SaturatingAdd(stocksBefore.back(), boosters.amount));
    }
    if (saved) return true;
    // Put the counts back in memory; the file still holds them as they were.
    data.SavePlayerCoin(coinsBefore);
    for (std::size_t i = 0; i < stocksBefore.size(); ++i) data.SaveBooster(grant.boosters[i].type, stocksBefore[i]);
    Log().error("Daily reward: the progress file could not be written; the reward stays unpaid");
    return false;
}

bool PayCoins(GameData& data, int amount) { return PayGrant(data, {amount, {}}); }

bool PayBooster(GameData& data, BOOSTER_TYPE booster, int amount) {
    return PayGrant(data, {0, {{booster, amount}}});
}

}  // namespace crumb
