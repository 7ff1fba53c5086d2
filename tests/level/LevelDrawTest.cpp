/*
 * Checks the weighted random draws of LevelLoader for cookies, colour numbers and gingerbread. The
 * tests fill the loader's lists by hand instead of loading a level, then draw many times and
 * compare the counts with the weights. The shared random generator is seeded before each test, so
 * the counts repeat from run to run.
 */
#include "level/LevelLoader.h"

#include "engine/Random.h"
#include "tests/level/LevelTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace crumb {
namespace {

using I = ITEM_TYPE;

class LevelDraws : public ::testing::Test {
protected:
    // The generator is global, so without this a test would depend on the draws made by those
    // before it.
    void SetUp() override { GameRandom().Seed(20261223); }

    // The two lists run in parallel: weight n belongs to cookie n.
    void Colours(std::vector<I> cookies, std::vector<int> weights) {
        loader.usingCookies = std::move(cookies);
        loader.cookieWeight = std::move(weights);
    }

    // Only drawn types get an entry, so the size of the map is the number of different types that
    // came up.
    std::map<I, int> CountCookies(int draws) {
        std::map<I, int> counts;
        for (int n = 0; n < draws; ++n) ++counts[loader.RandomCookie()];
        return counts;
    }

    LevelLoader loader;
};

// The weights add up to 40, so COOKIE_4 is due 20 / 40 of 20000 draws, or 10000, and COOKIE_1 is
// due 5000.
TEST_F(LevelDraws, ComeUpInProportionToTheirWeights) {
    Colours({I::COOKIE_1, I::COOKIE_2, I::COOKIE_4}, {10, 10, 20});
    const auto counts = CountCookies(20000);
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts.at(I::COOKIE_4), 10000, 400);
    EXPECT_NEAR(counts.at(I::COOKIE_1), 5000, 300);
}

// A negative weight has to count as zero. Added as it stands, -5 and 3 would give a total of -2
// and leave nothing to draw from.
TEST_F(LevelDraws, WeightsOfZeroOrLessNeverComeUp) {
    struct Case {
        std::vector<int> weights;
        I only;
    };
    const Case cases[] = {{{1, 0}, I::COOKIE_1}, {{-5, 3}, I::COOKIE_2}, {{0, 1}, I::COOKIE_2}};
    for (const auto& c : cases) {
        Colours({I::COOKIE_1, I::COOKIE_2}, c.weights);
        const auto counts = CountCookies(500);
        EXPECT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts.begin()->first, c.only);
    }
}

TEST_F(LevelDraws, HugeWeightsStillDrawFairly) {
    // The sum is 4,000,000,000, beyond the 2,147,483,647 a signed 32-bit int can hold, so the
    // total needs a wider type.
    Colours({I::COOKIE_1, I::COOKIE_2}, {2'000'000'000, 2'000'000'000});
    const auto counts = CountCookies(4000);
    EXPECT_NEAR(counts.at(I::COOKIE_1), 2000, 200);
}

TEST_F(LevelDraws, ColourNumbersFollowTheCookies) {
    Colours({I::COOKIE_1, I::COOKIE_3, I::COOKIE_5}, {1, 1, 1});
    std::map<int, int> counts;
    for (int n = 0; n < 600; ++n) ++counts[loader.RandomColor()];
    EXPECT_THAT(counts, ::testing::ElementsAre(::testing::Key(1), ::testing::Key(3), ::testing::Key(5)));
}

// The weights are mirrored, 0 and 1 against 1 and 0, so using the wrong list would pick the wrong
// piece at once.
TEST_F(LevelDraws, GingerbreadAndCookieWeightsAreSeparate) {
    Colours({I::COOKIE_1, I::COOKIE_2}, {0, 1});
    loader.usingGingerbreads = {I::GINGERBREAD_1, I::GINGERBREAD_2};
    loader.gingerbreadWeight = {1, 0};
    for (int n = 0; n < 200; ++n) {
        ASSERT_EQ(loader.RandomGingerbread(), I::GINGERBREAD_1);
        ASSERT_EQ(loader.RandomCookie(), I::COOKIE_2);
    }
}

// A piece of the wrong kind gets no share even with weight 100, so the single ticket of the proper
// piece wins each draw.
TEST_F(LevelDraws, OnlyTheirOwnKindGetsTickets) {
    Colours({I::COOKIE_RAINBOW, I::COOKIE_6}, {100, 1});
    loader.usingGingerbreads = {I::COOKIE_3, I::GINGERBREAD_4};
    loader.gingerbreadWeight = {100, 1};
    for (int n = 0; n < 100; ++n) {
        ASSERT_EQ(loader.RandomCookie(), I::COOKIE_6);
        ASSERT_EQ(loader.RandomGingerbread(), I::GINGERBREAD_4);
    }
}

// Failed draws still return a usable piece. Three failed cookie or colour draws and two
// gingerbread draws leave just one error for each kind, so a board full of draws does not flood
// the log.
TEST_F(LevelDraws, NothingToDrawFromLogsOnceAndFallsBack) {
    test::LogCapture log;
    Colours({I::COOKIE_3, I::COOKIE_4}, {0, 0});
    EXPECT_EQ(loader.RandomCookie(), I::COOKIE_3);  // the first colour the level enables
    EXPECT_EQ(loader.RandomColor(), 3);
    Colours({}, {});
    EXPECT_EQ(loader.RandomCookie(), I::COOKIE_1);
    EXPECT_EQ(loader.RandomGingerbread(), I::GINGERBREAD_1);
    EXPECT_EQ(loader.RandomGingerbread(), I::GINGERBREAD_1);
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("no cookie colour can be drawn"));
    EXPECT_THAT(errors[1], ::testing::HasSubstr("no gingerbread colour can be drawn"));
}

}  // namespace
}  // namespace crumb
