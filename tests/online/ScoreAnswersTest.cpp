// Reading the server's answers with bounds.
#include "online/ScoreAnswers.h"

#include <gtest/gtest.h>

namespace crumb::score_answers {
namespace {

// Counting from zero, field 2 is the score and field 3 the stars. Each bad text breaks one rule;
// 2147483648 is one more than a signed 32-bit number holds.
TEST(ScoreAnswers, OwnScoreIsFieldsTwoAndThreeWithinBounds) {
    const auto own = ReadOwnScore("7,12,1500,3\n");
    ASSERT_TRUE(own);
    EXPECT_EQ(own->score, 1500);
    EXPECT_EQ(own->star, 3);
    for (const char* bad : {"7,12,1500", "7,12,x,3", "7,12,1500,9", "7,12,2147483648,1", "7,12,-5,1", "7,12,15 00,1"})
        EXPECT_FALSE(ReadOwnScore(bad)) << bad;
}

TEST(ScoreAnswers, FriendsSkipEmptyRecordsAndStopAtGarbage) {
    using Pairs = std::vector<std::pair<std::uint64_t, std::uint64_t>>;
    EXPECT_EQ(ReadFriendScores("111,5,900  222,5,1400"), (Pairs{{111, 900}, {222, 1400}}));
    EXPECT_EQ(ReadFriendScores(",5,7 111,5,900"), (Pairs{{111, 900}}));
    EXPECT_EQ(ReadFriendScores("111,5,900 22x,5,1 333,5,3"), (Pairs{{111, 900}}));
    // The score would fit the 64-bit pair but is still refused, and reading ends there, so 222 is
    // lost too.
    EXPECT_EQ(ReadFriendScores("111,5,99999999999 222,5,1"), Pairs{});
    EXPECT_EQ(ReadFriendScores("1,1,1 2,1,2 3,1,3", 2), (Pairs{{1, 1}, {2, 2}}));
}

TEST(ScoreAnswers, SyncRecordsStayWithinTheGamesLevels) {
    const auto records = ReadSyncRecords("1,1200,2;5000,1,1;7,3000,9;0,5,1;3,0,0;", 100);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].level, 1);
    EXPECT_EQ(records[1].level, 3);  // 5000, level 0 and nine stars are left out
    // An unreadable record ends the reading, so level 3 is not reached, while a record merely out
    // of range, as above, is skipped.
    EXPECT_EQ(ReadSyncRecords("1,5,1;2,x,1;3,5,1;", 100).size(), 1u);
    EXPECT_EQ(ReadSyncRecords("1,5;2,5,1;", 100).size(), 0u);
}

}  // namespace
}  // namespace crumb::score_answers
