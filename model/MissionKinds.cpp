/*
 * Converts mission and reward kinds between enum values, numbers and names, and tells which
 * missions can progress. The name tables are indexed by enum value, so both directions of a name
 * conversion read the same entry. Input that matches nothing gives an empty optional, NONE or an
 * empty view, so callers have to test the result.
 */
#include "model/MissionKinds.h"

#include <array>

namespace crumb {
namespace {

constexpr int kLastType = static_cast<int>(MISSION_TYPE::FACEBOOK);

// Position is the enum value: entry 33 has to be RAINBOW. A missing name would still compile,
// shifting the later ones and leaving an empty view at the end.
constexpr std::array<std::string_view, kLastType + 1> kTypeNames{
    "NONE",       "BLUE",       "GREEN",          "ORANGE",         "PURPLE",     "RED",       "YELLOW",
    "RUBY_R",     "TOPAZ_R",    "EMERALD_R",      "SAPHIRE_R",      "AMETHYST_R", "DIAMOND_R", "RUBY_H",
    "TOPAZ_H",    "EMERALD_H",  "SAPHIRE_H",      "AMETHYST_H",     "DIAMOND_H",  "RUBY_B",    "TOPAZ_B",
    "EMERALD_B",  "SAPHIRE_B",  "AMETHYST_B",     "DIAMOND_B",      "COMBI_R_R",  "COMBI_R_B", "COMBI_B_B",
    "COMBI_N_R",  "COMBI_N_B",  "COMBI_N_N",      "GOLDBAR",        "OBSIDIAN",   "RAINBOW",   "TIARA",
    "PRONG",      "USE_ITEM1",  "USE_ITEM2",      "USE_ITEM3",      "CUSTOMER",   "ROBBERY",   "CUSTOMER_CLEAR",
    "PERPECT_VELVET", "STAR_3", "GACHA",          "LEADERBOARD",    "MORE_GAME",  "DAY",       "RANK_UP",
    "UPGRADE",    "MISSION_CLEAR", "MAX",         "FACEBOOK",
};

constexpr std::array<std::string_view, 6> kRewardNames{"NONE", "GOLD", "ITEM1", "ITEM2", "ITEM3", "MAX"};

}  // namespace

std::optional<MISSION_TYPE> MissionTypeFromNumber(int number) {
    // Checked before the cast, since the enum holds one byte: 257 would otherwise wrap to 1 and
    // read as BLUE.
    if (number < 0 || number > kLastType) return std::nullopt;
    return static_cast<MISSION_TYPE>(number);
}

MISSION_TYPE MissionTypeFromName(std::string_view name) {
    for (int i = 1; i <= kLastType; ++i)
        if (kTypeNames[static_cast<std::size_t>(i)] == name) return static_cast<MISSION_TYPE>(i);
    return MISSION_TYPE::NONE;
}

std::string_view MissionTypeName(MISSION_TYPE type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : std::string_view{};
}

bool MissionTypeIsReported(MISSION_TYPE type) {
    const int n = static_cast<int>(type);
    // Relies on the cookie, breaker and combination kinds staying contiguous from 1 to 30; GOLDBAR
    // at 31 already falls to the switch and gives false.
    if (n >= 1 && n <= static_cast<int>(MISSION_TYPE::COMBI_N_N)) return true;
    switch (type) {
    case MISSION_TYPE::RAINBOW:
    case MISSION_TYPE::USE_ITEM1:
    case MISSION_TYPE::USE_ITEM2:
    case MISSION_TYPE::USE_ITEM3:
    case MISSION_TYPE::LEADERBOARD:
    case MISSION_TYPE::MORE_GAME:
    case MISSION_TYPE::FACEBOOK:
        return true;
    default:
        return false;
    }
}

MISSION_REWARD_TYPE MissionRewardFromName(std::string_view name) {
    // Stops at ITEM3, so "MAX" reads as NONE here although MissionRewardName returns it for value
    // 5.
    for (int i = 1; i <= 4; ++i)
        if (kRewardNames[static_cast<std::size_t>(i)] == name) return static_cast<MISSION_REWARD_TYPE>(i);
    return MISSION_REWARD_TYPE::NONE;
}

std::string_view MissionRewardName(MISSION_REWARD_TYPE type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kRewardNames.size() ? kRewardNames[i] : std::string_view{};
}

}  // namespace crumb
