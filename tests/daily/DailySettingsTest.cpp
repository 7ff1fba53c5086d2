/*
 * Checks how the daily coin lists are read from settings text: a sound list is taken as written,
 * and an unsound one gives way to the built-in default.
 */
#include "daily/DailySettings.h"

#include "model/Settings.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace crumb {
namespace {

TEST(DailySettings, CoinListsComeFromTheSettingsWhenTheyAreSound) {
    testing::LogLines log;
    const DailySettings defaults;
    struct Case {
        const char* wheel;
        std::vector<int> read;
    };
    // One bad entry rejects the whole list: [5, 0] reads as the default, not as [5].
    const Case cases[] = {
        {"[5, 10, 15]", {5, 10, 15}},
        {"[]", defaults.dailyWheelGold},
        {"[5, 0]", defaults.dailyWheelGold},
        {"[5, 10001]", defaults.dailyWheelGold},
        {"[5, 2.5]", defaults.dailyWheelGold},
        {"[1,2,3,4,5,6,7,8,9,10,11,12,13]", defaults.dailyWheelGold},
        {"\"many\"", defaults.dailyWheelGold},
    };
    for (const auto& c : cases) {
        const auto settings = Settings::FromText(
            std::string(R"({"daily": {"dailyRewardGold": [1, 2], "dailyWheelGold": )") + c.wheel + "}}", "s");
        const auto daily = DailySettings::From(settings);
        EXPECT_EQ(daily.dailyWheelGold, c.read) << c.wheel;
        // The reward list is sound in each case, so a refused wheel list must leave it as read.
        EXPECT_EQ(daily.dailyRewardGold, (std::vector<int>{1, 2})) << c.wheel;
    }
    EXPECT_EQ(DailySettings::From(GameSettings()).dailyWheelGold.size(), 8u);
}

}  // namespace
}  // namespace crumb
