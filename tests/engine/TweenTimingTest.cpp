/*
 * Pins down tween timing as exact integer ticks, and checks the path, punch and shake functions
 * that turn a share of a tween into a value. Times are built through AtTick, so expectations are
 * written in ticks and converted to game units in one place. TweenTiming maps a moment to a share
 * from 0 to 1, and TweenPath and PunchCurve take such a share as input. ShakePattern instead takes
 * two integers. Most checks walk a small table of cases, with SCOPED_TRACE naming the case that
 * failed.
 */
#include "engine/TweenCurves.h"
#include "engine/TweenTiming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace crumb {
namespace {

GameUnits AtTick(Tick tick) { return tick * kUnitsPerTick; }

TEST(TweenTiming, DurationsEndOnTheTickStepsReachTheEnd) {
    struct Case {
        float seconds;
        Tick ticks;
    };
    const Case cases[] = {
        {0.0f, 0},  {-1.0f, 0}, {0.001f, 1}, {1.0f / 60.0f, 1}, {0.05f, 3},  {0.1f, 6},
        {0.2f, 12}, {0.25f, 15}, {0.3f, 18}, {0.35f, 21},       {0.4f, 24},  {0.7f, 42},
        {0.9f, 54}, {1.5f, 90}, {0.21f, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s");
        EXPECT_EQ(TweenDuration(c.seconds), AtTick(c.ticks));
    }
}

// The boundary between plays is the delicate part. With two loop plays of 4 ticks from tick 10,
// tick 14 already belongs to the second play and reads 0, while tick 18 is the end and holds 1.
// The endless loop reads 0 at tick 18 instead, because another play begins there.
TEST(TweenTiming, ShareThroughPlaysLoopsAndPingPong) {
    struct Case {
        const char* what;
        LoopType loop;
        int plays;
        std::vector<float> shares;  // at ticks 10 to 20, start 10, 4 ticks a play
    };
    const Case cases[] = {
        {"one play", LoopType::None, 1,
         {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {"two plays from the start", LoopType::Loop, 2,
         {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f}},
        {"ping-pong there and back ends where it began", LoopType::PingPong, 2,
         {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f, 0.0f}},
        {"three ping-pong plays end at the far end", LoopType::PingPong, 3,
         {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f}},
        {"endless loop", LoopType::Loop, TweenTiming::kForever,
         {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TweenTiming timing{AtTick(10), AtTick(4), c.plays, c.loop};
        std::vector<float> shares;
        for (Tick tick = 10; tick <= 20; ++tick) shares.push_back(timing.Share(AtTick(tick)));
        // Exact comparison works because quarters have an exact float representation.
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(timing.Share(AtTick(3)), 0.0f);  // before the start
    }
}

TEST(TweenTiming, EndAndFinished) {
    const TweenTiming twice{AtTick(5), AtTick(6), 2, LoopType::Loop};
    // The end is start plus plays times duration, 5 + 2 * 6 = 17, and the end tick itself already
    // counts as finished.
    EXPECT_EQ(twice.End(), AtTick(17));
    EXPECT_FALSE(twice.Finished(AtTick(16)));
    EXPECT_TRUE(twice.Finished(AtTick(17)));

    const TweenTiming endless{AtTick(5), AtTick(6), TweenTiming::kForever, LoopType::PingPong};
    EXPECT_TRUE(endless.Endless());
    EXPECT_FALSE(endless.Finished(AtTick(1'000'000)));

    // Repeating nothing forever would never end: a zero-length tween ends at once.
    const TweenTiming instant{AtTick(5), 0, TweenTiming::kForever, LoopType::Loop};
    EXPECT_FALSE(instant.Endless());
    EXPECT_TRUE(instant.Finished(AtTick(5)));
    // The share at the start is the end value, so a zero-length tween lands on its target without
    // dividing by its duration.
    EXPECT_EQ(instant.Share(AtTick(5)), 1.0f);
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(TweenPath, MovesByDistanceNotByLeg) {
    // A short leg of 1 and a long leg of 3: a quarter of the way is the corner.
    const TweenPath path({{0, 0, 0}, {1, 0, 0}, {1, 3, 0}});
    struct Case {
        float share;
        Vec3 point;
    };
    // Shares are multiplied by the total length of 4: 0.5 is a distance of 2, one past the corner,
    // hence (1, 1, 0). Outside 0 to 1 the last or first leg is extended in a straight line, so
    // 1.25 ends one unit beyond the last point.
    const Case cases[] = {
        {0.0f, {0, 0, 0}},     {0.125f, {0.5f, 0, 0}}, {0.25f, {1, 0, 0}}, {0.5f, {1, 1, 0}},
        {1.0f, {1, 3, 0}},     {1.25f, {1, 4, 0}},     // an overshooting easing goes on
        {-0.25f, {-1, 0, 0}},  // and an undershooting one back
    };
    EXPECT_FLOAT_EQ(path.Length(), 4.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        ExpectNear(path.At(c.share), c.point);
    }
}

TEST(TweenPath, RepeatedAndSinglePointsStayPut) {
    // The doubled points form legs of length zero, which must not lead to a division by zero. The
    // total length stays 2, so half the way is (0, 1, 0).
    const TweenPath repeated({{0, 0, 0}, {0, 0, 0}, {0, 2, 0}, {0, 2, 0}});
    ExpectNear(repeated.At(0.5f), {0, 1, 0});
    ExpectNear(repeated.At(1.0f), {0, 2, 0});

    const TweenPath single({{3, 4, 0}});
    ExpectNear(single.At(0.5f), {3, 4, 0});
    EXPECT_TRUE(TweenPath().Empty());
    ExpectNear(TweenPath().At(0.5f), {});
}

TEST(TweenCurves, PunchPushesAtOnceSwingsBackAndEndsAtRest) {
    EXPECT_EQ(PunchCurve(0.0f), 0.0f);
    EXPECT_EQ(PunchCurve(1.0f), 0.0f);
    float highest = 0.0f;
    float lowest = 0.0f;
    float highestAt = 0.0f;
    for (int i = 0; i <= 100; ++i) {
        const float value = PunchCurve(i / 100.0f);
        // The comma keeps both assignments under the if. The strict comparison records the first
        // place where the peak is reached.
        if (value > highest) highest = value, highestAt = i / 100.0f;
        lowest = std::min(lowest, value);
    }
    EXPECT_GT(highest, 0.75f);
    EXPECT_LE(highest, 1.0f);
    EXPECT_LT(highestAt, 0.2f);
    EXPECT_LT(lowest, -0.3f);  // the elastic swing past the rest position
    // Shortly before the end the swing has nearly died out, so the final 0 causes no visible jump.
    EXPECT_LT(std::abs(PunchCurve(0.97f)), 0.01f);
}

TEST(TweenCurves, ShakePatternIsFixedEvenAndDiffersPerTweenAndTick) {
    EXPECT_EQ(ShakePattern(7, 3), ShakePattern(7, 3));
    EXPECT_NE(ShakePattern(7, 3), ShakePattern(8, 3));
    EXPECT_NE(ShakePattern(7, 3), ShakePattern(7, 4));
    float sum = 0.0f;
    // 2000 ticks with three components give the 6000 values of the mean below. The pattern is a
    // fixed function of its arguments, so the result is the same on each run.
    for (int tick = 0; tick < 2000; ++tick) {
        const Vec3 jitter = ShakePattern(11, tick);
        for (float value : {jitter.x, jitter.y, jitter.z}) {
            EXPECT_GE(value, -1.0f);
            EXPECT_LT(value, 1.0f);
            sum += value;
        }
    }
    EXPECT_LT(std::abs(sum / 6000.0f), 0.05f);  // no drift to one side
}

}  // namespace
}  // namespace crumb
