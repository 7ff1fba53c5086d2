// The query reader on its own: the rules that no other test reaches as cheaply.
#include "server/FaceRequest.h"
#include "server/Md5.h"
#include "server/QueryString.h"

#include <gtest/gtest.h>

namespace crumb::server {
namespace {

TEST(QueryString, SplitsAtAmpersandsOnlyAndDecodesOnlyTheSeparators) {
    const auto q = ParseQuery("act=synchronize&fbID=1%2c2%2C3&data=1,0,0;2%2c0%2c0%3b3,0,0%3B");
    ASSERT_TRUE(q.Ok()) << q.error;
    ASSERT_EQ(q.params.size(), 3u);
    EXPECT_EQ(q.params[1].value, "1,2,3");
    EXPECT_EQ(q.params[2].value, "1,0,0;2,0,0;3,0,0;");
    for (const char* bad : {"", "a=1&", "&a=1", "a=1&&b=2", "a", "=1", "a=1&a=2", "a=%2", "a=%41", "a=%3d", "a=%2c%", "a=b+c", "a=x y",
                            "a_b=1", "a=1&b=2&c=3&d=4&e=5&f=6&g=7&h=8&i=9"})
        EXPECT_FALSE(ParseQuery(bad).Ok()) << bad;
}

TEST(QueryString, NumbersHaveOneSpelling) {
    EXPECT_EQ(ParseCanonicalNumber("0", 10), 0u);
    EXPECT_EQ(ParseCanonicalNumber("18446744073709551615", ~0ULL), ~0ULL);
    EXPECT_EQ(ParseCanonicalNumber("2147483647", 2147483647ULL), 2147483647ULL);
    for (const char* bad : {"", "01", "+1", "-1", " 1", "1 ", "1e3", "0x1", "18446744073709551616", "2147483648"})
        EXPECT_FALSE(ParseCanonicalNumber(bad, std::string_view(bad) == "2147483648" ? 2147483647ULL : ~0ULL)) << bad;
}

TEST(FaceRequest, TheHashIsTheMd5OfTheFieldsThenTheSalt) {
    // Known digests (md5sum of the same bytes).
    EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Hex("12abc"), "42c56c61ee49c16375960c809c6a3eb0");
    const LevelRules rules({{100, 200, 300}, {100, 200, 300}}, 100);
    const FaceRequestParser parser(rules, "abc");
    const auto p = parser.Parse("act=add&fbID=5&level=2&score=250&star=2&hash=" + Md5Hex("52250abc"));
    ASSERT_TRUE(p.request) << p.rejection.reason;
    const auto& add = std::get<AddResult>(*p.request);
    EXPECT_EQ(add.result, (LevelResult{2, 250, 2}));
    // The fields run together: another split of the same digits passes the
    // hash, and only the shape checks stop it (level 22 is not shipped).
    const auto collide = parser.Parse("act=add&fbID=5&level=22&score=50&star=1&hash=" + Md5Hex("52250abc"));
    ASSERT_FALSE(collide.request);
    EXPECT_EQ(collide.rejection.status, 400);
}

TEST(FaceRequest, StarsFollowTheLevelsStarScores) {
    const LevelRules rules({{100, 200, 300}}, 100);
    const FaceRequestParser parser(rules, "s");
    const auto add = [&](int score, int star) {
        const std::string s = std::to_string(score);
        return parser.Parse("act=add&fbID=1&level=1&score=" + s + "&star=" + std::to_string(star) +
                            "&hash=" + Md5Hex("11" + s + "s"));
    };
    EXPECT_TRUE(add(100, 1).request);
    EXPECT_FALSE(add(99, 1).request);
    EXPECT_FALSE(add(199, 2).request);
    EXPECT_TRUE(add(300, 3).request);
    EXPECT_TRUE(add(300, 1).request);  // fewer stars than earned: a level whose star scores changed
    // The opened level may be one past the last shipped level, never more.
    const auto sync = [&](const std::string& opened, const std::string& data) {
        return parser.Parse("act=synchronize&fbID=1&openedLevel=" + opened + "&data=" + data + "&hash=" + Md5Hex("1s"));
    };
    EXPECT_TRUE(sync("2", "1,300,3;2,0,0;").request);
    const auto older = sync("1", "1,150,3;");  // stars a former star score gave
    ASSERT_TRUE(older.request);
    EXPECT_EQ(std::get<Synchronize>(*older.request).records.front(), (LevelResult{1, 150, 1}));
    EXPECT_FALSE(sync("2", "1,300,3;2,5,0;").request);  // a result on a level that does not exist
    EXPECT_FALSE(sync("3", "1,0,0;").request);
}

TEST(LevelRules, ReadsBothTheObjectAndTiledsListOfProperties) {
    LevelRules::StarScores stars;
    std::string error;
    ASSERT_TRUE(LevelRules::ReadStarScores(
        R"({"properties":{"score_1_star":700,"score_2_star":"1900","score_3_star":2900}})", stars, error));
    EXPECT_EQ(stars.twoStars, 1900);
    ASSERT_TRUE(LevelRules::ReadStarScores(
        R"({"properties":[{"name":"score_1_star","type":"int","value":5},{"name":"score_2_star","value":6},)"
        R"({"name":"score_3_star","value":7}]})",
        stars, error));
    EXPECT_EQ(stars.threeStars, 7);
    EXPECT_FALSE(LevelRules::ReadStarScores(R"({"properties":{"score_1_star":700}})", stars, error));
}

}  // namespace
}  // namespace crumb::server
