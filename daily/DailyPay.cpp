#include "daily/DailyPay.h"

#include "engine/Log.h"
#include "progress/GameData.h"

#include <climits>

namespace crumb {
namespace {

int SaturatingAdd(int a, int b) {
    if (b > 0 && a > INT_MAX - b) return INT_MAX;
    return a + b;
}

}  // namespace

bool PayCoins(GameData& data, int amount) {
    const int before = data.GetPlayerCoin();
    if (data.SavePlayerCoin(SaturatingAdd(before, amount))) return true;
    data.SavePlayerCoin(before);
    Log().error("Daily reward: {} coins could not be saved; the reward stays unpaid", amount);
    return false;
}

bool PayBooster(GameData& data, BOOSTER_TYPE booster, int amount) {
    const int before = data.GetBooster(booster);
    if (data.SaveBooster(booster, SaturatingAdd(before, amount))) return true;
    data.SaveBooster(booster, before);
    Log().error("Daily reward: {} boosters of kind {} could not be saved; the reward stays unpaid", amount,
                static_cast<int>(booster));
    return false;
}

}  // namespace crumb
