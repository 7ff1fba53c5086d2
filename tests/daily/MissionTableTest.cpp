/*
 * Checks how mission rows are parsed from CSV text, which of them may be drawn, and what is
 * reported about the rest. Most tests append rows to a sound six-group table, so that a problem
 * can only come from the added text. Row problems carry a line number, while problems of a group
 * or a column name just the table.
 */
#include "daily/MissionTable.h"

#include "tests/support/LogLines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crumb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kHeader =
    "MISSION_ID,LIST_ORDER,SHOP_ID,MISSION_CHANCE,MISSION_TEXT,MISSION_TYPE,MISSION_NUM,REWARD_TYPE,REWARD_NUM\n";

// One drawable row in each group; `extra` is appended as row 7 onwards.
std::string SixGroups(const std::string& extra = "") {
    return std::string(kHeader) +
           "1,1,0,1000,\"Crunch 40 blue cookies\",BLUE,40,GOLD,20\n"
           "2,2,0,1000,\"Crunch 40 red cookies\",RED,40,ITEM1,1\n"
           "3,3,0,1000,\"Break 3 blue row breakers\",RUBY_R,3,ITEM2,1\n"
           "4,4,0,1000,\"Let 2 rainbows loose\",RAINBOW,2,ITEM3,1\n"
           "5,5,0,1000,\"Use the row booster\",USE_ITEM3,1,GOLD,20\n"
           "6,6,0,1000,\"Finish all 5\",MISSION_CLEAR,5,GOLD,60\n" +
           extra;
}

std::vector<std::string> Texts(const MissionTable& table) {
    std::vector<std::string> texts;
    for (const auto& problem : table.Problems()) texts.push_back(problem.Text());
    return texts;
}

TEST(MissionTable, RowsTakeTheirKindsFromTheirNames) {
    const auto table = MissionTable::FromText(SixGroups(), "m.csv");
    EXPECT_THAT(Texts(table), IsEmpty());
    ASSERT_EQ(table.MAX_BOOK_CNT(), 6);
    const auto& book = table.GetBook(3);
    EXPECT_EQ(book.MISSION_ID, 3);
    EXPECT_EQ(book.etype, MISSION_TYPE::RUBY_R);
    EXPECT_EQ(book.ereward, MISSION_REWARD_TYPE::ITEM2);
    EXPECT_EQ(book.MISSION_TEXT, "Break 3 blue row breakers");
    // A group lists mission ids, and here each group holds just the row whose LIST_ORDER names it.
    for (int group = 1; group <= 6; ++group) EXPECT_THAT(table.Group(group), ElementsAre(group));
    // Ids outside the table read as the empty row.
    EXPECT_EQ(table.GetBook(0).MISSION_ID, 0);
    EXPECT_EQ(table.GetBook(7).MISSION_ID, 0);
    EXPECT_THAT(table.Group(0), IsEmpty());
    EXPECT_THAT(table.Group(7), IsEmpty());
}

// Each row breaks one rule and must give exactly one message, so a bad cell may not set off
// follow-up complaints. The sound rows stay usable beside it.
TEST(MissionTable, RowsThatCouldNeverBeFinishedOrPaidAreNotDrawn) {
    struct Case {
        const char* row;  // row 7, in group 1 unless it says otherwise
        std::string problem;
    };
    const Case cases[] = {
        {"8,1,0,10,\"x\",BLUE,5,GOLD,5", "m.csv:8: MISSION_ID 8 on row 7: ids count the rows from 1"},
        {"7,1,0,10,\"x\",blue,5,GOLD,5", "m.csv:8: MISSION_TYPE 'blue' is not a mission kind"},
        {"7,1,0,10,\"x\",GACHA,5,GOLD,5",
         "m.csv:8: MISSION_TYPE GACHA is never reported, so the mission could not progress"},
        {"7,1,0,10,\"x\",MISSION_CLEAR,3,GOLD,5",
         "m.csv:8: MISSION_CLEAR missions, and only they, belong to group 6"},
        {"7,6,0,10,\"x\",BLUE,3,GOLD,5", "m.csv:8: MISSION_CLEAR missions, and only they, belong to group 6"},
        {"7,6,0,10,\"x\",MISSION_CLEAR,6,GOLD,5", "m.csv:8: MISSION_NUM 6 is more than the 5 missions a day has"},
        {"7,1,0,10,\"x\",BLUE,5,COINS,5", "m.csv:8: REWARD_TYPE 'COINS' is not a reward kind"},
        {"7,1,0,10,\"\",BLUE,5,GOLD,5", "m.csv:8: MISSION_TEXT is empty"},
        {"7,1,0,10,\"x\",BLUE,,GOLD,5", "m.csv:8: MISSION_NUM is missing"},
        {"7,1,0,10,\"x\",BLUE,0,GOLD,5", "m.csv:8: MISSION_NUM: '0' is not a whole number from 1 to 32767"},
        {"7,1,0,10,\"x\",BLUE,40000,GOLD,5",
         "m.csv:8: MISSION_NUM: '40000' is not a whole number from 1 to 32767"},
        {"7,7,0,10,\"x\",BLUE,5,GOLD,5", "m.csv:8: LIST_ORDER: '7' is not a whole number from 1 to 6"},
        {"7,1,0,1001,\"x\",BLUE,5,GOLD,5",
         "m.csv:8: MISSION_CHANCE: '1001' is not a whole number from 0 to 1000"},
        {"7,1,0,10,\"x\",BLUE,5,GOLD", "m.csv:8: REWARD_NUM is missing"},
    };
    for (const auto& c : cases) {
        const auto table = MissionTable::FromText(SixGroups(std::string(c.row) + "\n"), "m.csv");
        EXPECT_THAT(Texts(table), ElementsAre(c.problem)) << c.row;
        EXPECT_FALSE(table.Drawable(7)) << c.row;
        // Group 1 still has its first row, so leaving out row 7 must not make the group count as
        // empty.
        EXPECT_THAT(table.Group(1), ElementsAre(1)) << c.row;
    }
}

TEST(MissionTable, AnUnreadableRowKeepsItsPlaceSoLaterIdsStillMatch) {
    // Row 7 cannot be split into cells, yet it still takes up a position. If it were dropped, row
    // 8 would become the seventh row and its id 8 would be refused as out of step.
    const auto table = MissionTable::FromText(
        SixGroups("7,1,0,10,\"x\" y,BLUE,5,GOLD,5\n8,1,0,10,\"Crunch 5\",BLUE,5,GOLD,5\n"), "m.csv");
    EXPECT_THAT(Texts(table), ElementsAre("m.csv:8: text after the closing quote of a cell"));
    EXPECT_FALSE(table.Drawable(7));
    EXPECT_TRUE(table.Drawable(8));
    // The same holds for a row that splits well but has a cell of the wrong type: it is left out
    // of the group, and row 8 keeps its id.
    const auto typed = MissionTable::FromText(
        SixGroups("7,1,0,ten,\"x\",BLUE,5,GOLD,5\n8,1,0,10,\"Crunch 5\",BLUE,5,GOLD,5\n"), "m.csv");
    EXPECT_THAT(Texts(typed), ElementsAre("m.csv:8: MISSION_CHANCE: 'ten' is not a whole number from 0 to 1000"));
    EXPECT_FALSE(typed.Drawable(7));
    EXPECT_TRUE(typed.Drawable(8));
    EXPECT_THAT(typed.Group(1), ElementsAre(1, 8));
}

TEST(MissionTable, AGroupWithoutAChanceIsReported) {
    auto text = SixGroups();
    // A chance of 0 is within the allowed 0 to 1000, so the row itself draws no complaint. The
    // group is reported because its chances add up to 0 and nothing could be drawn from it.
    text.replace(text.find("4,4,0,1000"), 10, "4,4,0,0000");
    const auto table = MissionTable::FromText(text, "m.csv");
    EXPECT_THAT(Texts(table), ElementsAre("m.csv: group 4 has no row that can be drawn: its slot stays empty"));
    EXPECT_THAT(table.Group(4), IsEmpty());
    EXPECT_EQ(table.GroupChance(4), 0);

    // Empty text has no header either, so missing columns are reported along with the empty
    // groups. Only three of the messages are pinned here, and others may stand beside them.
    const auto empty = MissionTable::FromText("", "m.csv");
    EXPECT_THAT(Texts(empty), ::testing::IsSupersetOf({"m.csv: no column named MISSION_ID",
                                                       "m.csv: group 1 has no row that can be drawn: its slot stays empty",
                                                       "m.csv: group 6 has no row that can be drawn: its slot stays empty"}));
}

TEST(MissionTable, RetiredRowsAreNeverDrawn) {
    std::string text = SixGroups();
    // The table has to run up to 50 without a gap for ids 48 and 49 to be valid rows. The added
    // rows differ only in their ids, so 50 being drawable shows that the other two are held back
    // by id, not by content.
    for (int id = 7; id <= 50; ++id) text += std::to_string(id) + ",1,0,1,\"Crunch 9\",BLUE,9,GOLD,9\n";
    const auto table = MissionTable::FromText(text, "m.csv");
    // Retired rows are left out without a message. The loader also accepts that the chances of
    // group 1 now exceed 1000, since that sum is a matter for the data check.
    EXPECT_THAT(Texts(table), IsEmpty());
    EXPECT_FALSE(table.Drawable(48));
    EXPECT_FALSE(table.Drawable(49));
    EXPECT_TRUE(table.Drawable(50));
}

TEST(MissionTable, TheShippedTableLoadsWithoutAProblem) {
    // The log is captured before the load, so that errors written while loading are seen.
    testing::LogLines log;
    const auto table = MissionTable::Load();
    EXPECT_THAT(log.Errors(), IsEmpty());
    // Each group of the shipped table must add up to exactly 1000, which the loader alone does not
    // enforce.
    for (int group = 1; group <= 6; ++group) EXPECT_EQ(table.GroupChance(group), 1000) << group;
}

}  // namespace
}  // namespace crumb
