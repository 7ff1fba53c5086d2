#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The kinds of daily mission and of their rewards. The numbers are fixed:
// saved mission state and the board's reports (an int, see
// board/BoardServices.h) carry them, so MISSION_TYPE(number) converts a report.

namespace crumb {

enum class MISSION_TYPE : std::uint8_t {
    NONE = 0,
    // A plain cookie of colour 1-6 collected.
    BLUE = 1, GREEN = 2, ORANGE = 3, PURPLE = 4, RED = 5, YELLOW = 6,
    // A row breaker of colour 1-6 collected.
    RUBY_R = 7, TOPAZ_R = 8, EMERALD_R = 9, SAPHIRE_R = 10, AMETHYST_R = 11, DIAMOND_R = 12,
    // A column breaker of colour 1-6 collected.
    RUBY_H = 13, TOPAZ_H = 14, EMERALD_H = 15, SAPHIRE_H = 16, AMETHYST_H = 17, DIAMOND_H = 18,
    // A bomb breaker of colour 1-6 collected.
    RUBY_B = 19, TOPAZ_B = 20, EMERALD_B = 21, SAPHIRE_B = 22, AMETHYST_B = 23, DIAMOND_B = 24,
    // Two special pieces fired together: R a row or column breaker, B a bomb
    // breaker, N a rainbow.
    COMBI_R_R = 25, COMBI_R_B = 26, COMBI_B_B = 27, COMBI_N_R = 28, COMBI_N_B = 29, COMBI_N_N = 30,
    GOLDBAR = 31, OBSIDIAN = 32,
    RAINBOW = 33,  // a rainbow fired
    TIARA = 34, PRONG = 35,
    // The single, column and row boosters used in a level.
    USE_ITEM1 = 36, USE_ITEM2 = 37, USE_ITEM3 = 38,
    CUSTOMER = 39, ROBBERY = 40, CUSTOMER_CLEAR = 41, PERPECT_VELVET = 42, STAR_3 = 43, GACHA = 44,
    LEADERBOARD = 45,  // the leaderboard opened from a popup
    MORE_GAME = 46,    // an entry of the more-games list opened
    DAY = 47, RANK_UP = 48, UPGRADE = 49,
    MISSION_CLEAR = 50,  // the day's other missions done; counted, never reported
    MAX = 51,
    FACEBOOK = 52,  // a won level shared
};

enum class MISSION_REWARD_TYPE : std::uint8_t {
    NONE = 0,
    GOLD = 1,   // coins
    ITEM1 = 2,  // single-piece booster
    ITEM2 = 3,  // column booster
    ITEM3 = 4,  // row booster
    MAX = 5,
};

// The kind a number names (0-52), or nothing.
std::optional<MISSION_TYPE> MissionTypeFromNumber(int number);
// The value whose name is exactly `name` among 1-52, else NONE.
MISSION_TYPE MissionTypeFromName(std::string_view name);
std::string_view MissionTypeName(MISSION_TYPE type);
// Whether some game event reports the kind: a mission of any other kind could
// never progress.
bool MissionTypeIsReported(MISSION_TYPE type);

// The value whose name is exactly `name` among 1-4, else NONE.
MISSION_REWARD_TYPE MissionRewardFromName(std::string_view name);
std::string_view MissionRewardName(MISSION_REWARD_TYPE type);

// Where the board, the shop, the login and the other features report mission
// progress. The default counts nothing, so a feature works without missions.
class MissionReports {
public:
    virtual ~MissionReports() = default;
    virtual void AddProgress(MISSION_TYPE /*type*/, int /*amount*/) {}
};

}  // namespace crumb
