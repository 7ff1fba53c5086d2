#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class MissionTable;
class Settings;

// The design rules of the daily mission table beyond what the game needs to
// load it: every group's chances add up to 1000, a text names its count, and
// every reward is worth something sensible against the shop's prices.
struct MissionRewardRules {
    // A task is worth at least a few coins and at most a small booster package.
    int taskLowest = 10;
    int taskHighest = 60;
    // Finishing the day's missions is worth more than one task, less than a
    // large package.
    int clearLowest = 40;
    int clearHighest = 150;
};

// The problems of `table` (its own and the design rules'), each a line naming
// the file and, where there is one, the line of the table.
std::vector<std::string> CheckMissionTable(const MissionTable& table, const Settings& settings,
                                           const MissionRewardRules& rules = {});

// Loads "Data/dailymission.csv" and "settings.json" under `assetRoot` and checks them.
std::vector<std::string> CheckDataFolder(const std::filesystem::path& assetRoot);

}  // namespace crumb
