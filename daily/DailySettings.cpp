/*
 * Reads the two coin lists from the settings, each replacing its built-in default as a whole or
 * not at all.
 */
#include "daily/DailySettings.h"

#include "engine/Log.h"
#include "model/Settings.h"

namespace crumb {
namespace {

constexpr std::size_t kMostEntries = 12;
constexpr int kMostCoins = 10000;

void ReadList(const Settings& settings, const char* key, std::vector<int>& list) {
    if (!settings.Has("daily", key)) {
        settings.GetJson("daily", key);  // logs the missing key
        return;
    }
    const auto& json = settings.GetJson("daily", key);
    std::vector<int> read;
    bool good = json.is_array() && !json.empty() && json.size() <= kMostEntries;
    for (std::size_t i = 0; good && i < json.size(); ++i) {
        // Checked as long long, so a number too big for int fails the range test instead of being
        // narrowed first.
        good = json[i].is_number_integer() && json[i].get<long long>() >= 1 && json[i].get<long long>() <= kMostCoins;
        if (good) read.push_back(json[i].get<int>());
    }
    if (!good) {
        Log().warn("Settings: daily.{} must list 1 to {} coin amounts from 1 to {}; using the default", key,
                   kMostEntries, kMostCoins);
        return;
    }
    // Reached only when every entry passed: [20, 0, 40] stops at the 0 and the default list stays.
    list = std::move(read);
}

}  // namespace

DailySettings DailySettings::From(const Settings& settings) {
    DailySettings daily;
    ReadList(settings, "dailyRewardGold", daily.dailyRewardGold);
    ReadList(settings, "dailyWheelGold", daily.dailyWheelGold);
    return daily;
}

}  // namespace crumb
