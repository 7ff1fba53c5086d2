/*
 * Reads the daily mission table and the shop settings from an asset folder and turns what breaks
 * the design rules into lines of text. CheckDataFolder reads both files and gives up with a single
 * line when one is unusable; otherwise it passes the parsed table and settings to
 * CheckMissionTable. That one copies the table's own problems first, then checks the chances of
 * the groups, then the drawable rows. Booster rewards are priced in coins through the settings, so
 * a change of shop prices can make an unchanged table fail.
 */
#include "tools/datacheck/DataCheck.h"

#include "daily/MissionTable.h"
#include "model/Settings.h"

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

namespace crumb {
namespace {

// What one booster costs in the smaller shop package, in coins.
double BoosterWorth(const Settings& settings, std::string_view costKey) {
    const int amount = settings.GetInt("configure", "package1Amount", 3);
    const int cost = settings.GetInt("configure", costKey, 0);
    // The cast keeps the fraction: a cost of 100 for 3 boosters gives 33.33 coins, not 33. An
    // amount of 0 or less gives 0 instead of a division by zero.
    return amount > 0 ? static_cast<double>(cost) / amount : 0.0;
}

double RewardWorth(const DailyMissionBook& book, const Settings& settings) {
    switch (book.ereward) {
    case MISSION_REWARD_TYPE::GOLD: return book.REWARD_NUM;
    case MISSION_REWARD_TYPE::ITEM1: return book.REWARD_NUM * BoosterWorth(settings, "singleBreakerCost1");
    case MISSION_REWARD_TYPE::ITEM2: return book.REWARD_NUM * BoosterWorth(settings, "columnBreakerCost1");
    case MISSION_REWARD_TYPE::ITEM3: return book.REWARD_NUM * BoosterWorth(settings, "rowBreakerCost1");
    // A reward of another kind has no price here; its 0 falls below the default lowest worths, so
    // the row is reported.
    default: return 0;
    }
}

// Whether `text` holds `number` as a whole word of digits.
bool NamesNumber(std::string_view text, int number) {
    const std::string digits = std::to_string(number);
    // Looking for 5 in "15 or 5", the first hit is refused because a 1 stands before it, and the
    // search goes on one character later to accept the second.
    for (std::size_t at = text.find(digits); at != std::string_view::npos; at = text.find(digits, at + 1)) {
        // isdigit is undefined for negative values, which bytes beyond ASCII can be in a plain
        // char; hence the cast.
        const bool before = at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + digits.size();
        const bool after = end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]));
        if (before && after) return true;
    }
    return false;
}

std::string Where(const std::string& file, int id) { return file + ": MISSION_ID " + std::to_string(id) + ": "; }

}  // namespace

std::vector<std::string> CheckMissionTable(const MissionTable& table, const Settings& settings,
                                           const MissionRewardRules& rules) {
    std::vector<std::string> problems;
    for (const auto& problem : table.Problems()) problems.push_back(problem.Text());
    const std::string& file = table.File();
    if (table.MAX_BOOK_CNT() == 0) problems.push_back(file + ": the table has no rows");

    for (int group = 1; group <= MissionTable::kGroups; ++group) {
        // A sum of 0 is accepted, so a group without chances is not a problem.
        const int sum = table.GroupChance(group);
        if (sum > 0 && sum != MissionTable::kChanceTotal)
            problems.push_back(file + ": the chances of group " + std::to_string(group) + " add up to " +
                               std::to_string(sum) + ", not " + std::to_string(MissionTable::kChanceTotal));
    }

    const int package = settings.GetInt("configure", "package1Amount", 3);
    // Ids start at 1 and include the row count. The three checks are independent, so one row can
    // add up to three lines.
    for (int id = 1; id <= table.MAX_BOOK_CNT(); ++id) {
        if (!table.Drawable(id)) continue;
        const auto& book = table.GetBook(id);
        // A count of 1 may go unnamed in the text.
        if (book.MISSION_NUM > 1 && !NamesNumber(book.MISSION_TEXT, book.MISSION_NUM))
            problems.push_back(Where(file, id) + "the text \"" + book.MISSION_TEXT + "\" does not name its count " +
                               std::to_string(book.MISSION_NUM));
        const bool clear = book.etype == MISSION_TYPE::MISSION_CLEAR;
        const double worth = RewardWorth(book, settings);
        const int lowest = clear ? rules.clearLowest : rules.taskLowest;
        const int highest = clear ? rules.clearHighest : rules.taskHighest;
        // Both bounds are allowed values. The worth is compared unrounded; only the message rounds
        // it, by adding 0.5 before the cast, so 66.67 prints as 67.
        if (worth < lowest || worth > highest) {
            std::ostringstream line;
            line << Where(file, id) << "the reward is worth " << static_cast<int>(worth + 0.5)
                 << " coins at the shop's prices; a " << (clear ? "day's completion" : "task") << " pays "
                 << lowest << " to " << highest;
            problems.push_back(line.str());
        }
        // Gold is exempt because its REWARD_NUM counts coins, not boosters.
        if (book.ereward != MISSION_REWARD_TYPE::GOLD && book.REWARD_NUM > package)
            problems.push_back(Where(file, id) + "gives " + std::to_string(book.REWARD_NUM) +
                               " boosters, more than the shop's smaller package of " + std::to_string(package));
    }
    return problems;
}

std::vector<std::string> CheckDataFolder(const std::filesystem::path& assetRoot) {
    const auto read = [](const std::filesystem::path& path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        // An empty optional means the file did not open; an empty file still yields a string and
        // goes on to the parser.
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const auto tablePath = assetRoot / "Data" / MissionTable::FILE_NAME;
    const auto settingsPath = assetRoot / "settings.json";
    const auto tableText = read(tablePath);
    const auto settingsText = read(settingsPath);
    if (!tableText) return {tablePath.string() + ": cannot be read"};
    if (!settingsText) return {settingsPath.string() + ": cannot be read"};
    const auto settings = Settings::FromText(*settingsText, settingsPath.string());
    // Checked before the table, since booster rewards cannot be priced without the shop's
    // settings.
    if (!settings.Loaded()) return {settingsPath.string() + ": is not a settings file"};
    return CheckMissionTable(MissionTable::FromText(*tableText, tablePath.string()), settings);
}

}  // namespace crumb
