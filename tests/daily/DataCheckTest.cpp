/*
 * Checks the design rules that a mission table must meet on top of loading: chances per group,
 * counts named in the texts, and rewards within a price range. Each test builds a six-row table,
 * swaps in one row for group 1, and compares the complete list of problems.
 */
#include "tools/datacheck/DataCheck.h"

#include "daily/MissionTable.h"
#include "model/Settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const Settings& Prices() {
    // A booster is priced as its package cost divided by the package size: 60 / 3 = 20 coins for a
    // single breaker, 90 / 3 = 30 for a column or row breaker.
    static const Settings settings = Settings::FromText(R"({"configure": {
        "package1Amount": 3, "singleBreakerCost1": 60, "columnBreakerCost1": 90, "rowBreakerCost1": 90}})",
                                                         "prices.json");
    return settings;
}

// Six groups, one row each; `row` replaces the row of group 1.
std::string Table(const std::string& row = "1,1,0,1000,\"Crunch 40 blue cookies\",BLUE,40,GOLD,20") {
    // The other five rows must break no rule at these prices, or each case would report more than
    // its own problem. Two ITEM3 come to 60 coins, just inside the range for a task.
    return "MISSION_ID,LIST_ORDER,SHOP_ID,MISSION_CHANCE,MISSION_TEXT,MISSION_TYPE,MISSION_NUM,REWARD_TYPE,REWARD_NUM\n" +
           row +
           "\n2,2,0,1000,\"Crunch 40 red cookies\",RED,40,ITEM1,1\n"
           "3,3,0,1000,\"Break 3 blue row breakers\",RUBY_R,3,ITEM2,1\n"
           "4,4,0,1000,\"Let 2 rainbows loose\",RAINBOW,2,ITEM3,2\n"
           "5,5,0,1000,\"Use the row booster\",USE_ITEM3,1,GOLD,20\n"
           "6,6,0,1000,\"Finish all 5 missions\",MISSION_CLEAR,5,GOLD,60\n";
}

std::vector<std::string> Check(const std::string& text) {
    return CheckMissionTable(MissionTable::FromText(text, "m.csv"), Prices());
}

TEST(DataCheck, AGoodTablePasses) { EXPECT_THAT(Check(Table()), IsEmpty()); }

TEST(DataCheck, DesignRules) {
    struct Case {
        const char* row;
        const char* problem;
    };
    // The count in the text has to match as a whole number: the 40 inside "400" does not count.
    const Case cases[] = {
        {"1,1,0,999,\"Crunch 40 blue cookies\",BLUE,40,GOLD,20",
         "m.csv: the chances of group 1 add up to 999, not 1000"},
        {"1,1,0,1000,\"Crunch 45 blue cookies\",BLUE,40,GOLD,20",
         "m.csv: MISSION_ID 1: the text \"Crunch 45 blue cookies\" does not name its count 40"},
        {"1,1,0,1000,\"Crunch 400 blue cookies\",BLUE,40,GOLD,20",
         "m.csv: MISSION_ID 1: the text \"Crunch 400 blue cookies\" does not name its count 40"},
        {"1,1,0,1000,\"Crunch 40 blue cookies\",BLUE,40,GOLD,5",
         "m.csv: MISSION_ID 1: the reward is worth 5 coins at the shop's prices; a task pays 10 to 60"},
        // Three column boosters at 30 coins each.
        {"1,1,0,1000,\"Crunch 40 blue cookies\",BLUE,40,ITEM2,3",
         "m.csv: MISSION_ID 1: the reward is worth 90 coins at the shop's prices; a task pays 10 to 60"},
    };
    for (const auto& c : cases) EXPECT_THAT(Check(Table(c.row)), ElementsAre(c.problem)) << c.row;

    // More boosters than the smaller package holds, though cheap enough.
    const Settings cheap = Settings::FromText(
        R"({"configure": {"package1Amount": 3, "singleBreakerCost1": 15, "columnBreakerCost1": 15, "rowBreakerCost1": 15}})",
        "p");
    // At 15 / 3 = 5 coins each, four boosters cost only 20. The price limits are widened because a
    // single booster in the other rows is now worth 5, below the usual lowest of 10, and would be
    // reported too.
    EXPECT_THAT(CheckMissionTable(MissionTable::FromText(Table("1,1,0,1000,\"Crunch 40 blue cookies\",BLUE,40,ITEM1,4"), "m.csv"),
                                  cheap, {.taskLowest = 0, .taskHighest = 100, .clearLowest = 0, .clearHighest = 100}),
                ElementsAre("m.csv: MISSION_ID 1: gives 4 boosters, more than the shop's smaller package of 3"));
}

// A row the loader refuses is not judged by the design rules as well: group 1 is reported as
// empty, not as having chances that miss 1000.
TEST(DataCheck, TheLoadersProblemsComeFirst) {
    EXPECT_THAT(Check(Table("1,1,0,1000,\"Crunch 40 blue cookies\",BLUE,40,GEMS,20")),
                ElementsAre("m.csv:2: REWARD_TYPE 'GEMS' is not a reward kind",
                            "m.csv: group 1 has no row that can be drawn: its slot stays empty"));
}

}  // namespace
}  // namespace crumb
