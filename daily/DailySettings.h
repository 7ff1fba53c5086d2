#pragma once

#include <vector>

namespace crumb {

class Settings;

// The coin lists of the daily reward tiles and the lucky wheel's sectors,
// from the "daily" section of the settings.
struct DailySettings {
    std::vector<int> dailyRewardGold{20, 30, 40, 50, 60, 80, 100};
    // In sector order, clockwise from the pointer.
    std::vector<int> dailyWheelGold{10, 50, 20, 100, 15, 30, 25, 200};

    // A list that is missing, empty, longer than 12 or holds anything but
    // coins from 1 to 10000 keeps its default, with one log line.
    static DailySettings From(const Settings& settings);
};

}  // namespace crumb
