/*
 * Tests the easing curves, which map progress from 0 to 1 onto an eased value. Rules that hold for
 * the whole table are checked by walking Easing::All, and the shapes of particular curves by
 * looking them up by name. Curves are sampled in steps of a thousandth where a property must hold
 * along the way. The last tests cover lookup itself: Find gives null for an unknown name, while
 * ByName logs it and falls back to linear.
 */
#include "engine/Easing.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace crumb {
namespace {

// Compared exactly, not within a tolerance, so that an eased value starts and lands on its ends
// without a rounding remainder.
TEST(Easing, EveryEasingStartsAtZeroAndEndsAtOneExactly) {
    for (const auto& ease : Easing::All()) {
        SCOPED_TRACE(std::string(ease.name));
        EXPECT_EQ(ease.function(0.0f), 0.0f);
        EXPECT_EQ(ease.function(1.0f), 1.0f);
    }
}

// A piecewise formula whose pieces do not meet shows up as a jump.
TEST(Easing, EveryEasingIsContinuous) {
    for (const auto& ease : Easing::All()) {
        SCOPED_TRACE(std::string(ease.name));
        float worstStep = 0.0f;
        for (int i = 0; i < 1000; ++i)
            worstStep = std::max(worstStep, std::abs(ease.function((i + 1) / 1000.0f) - ease.function(i / 1000.0f)));
        // Over a step of 0.001 this allows a slope of up to 50, enough for the steep curves, while
        // a gap of 0.05 or more between two pieces fails.
        EXPECT_LT(worstStep, 0.05f);
    }
}

TEST(Easing, KnownPoints) {
    struct Case {
        const char* name;
        float t;
        float expected;
    };
    // Some rows worked out: easeInOutQuad at 0.25 is 2 x 0.0625 = 0.125, and easeOutExpo at 0.1 is
    // 1 - 2^-1 = 0.5. easeInBounce is easeOutBounce mirrored, so at 0.5 it is 1 - 0.765625 =
    // 0.234375.
    const Case cases[] = {
        {"linear", 0.25f, 0.25f},
        {"easeInQuad", 0.5f, 0.25f},
        {"easeOutQuad", 0.5f, 0.75f},
        {"easeInOutQuad", 0.25f, 0.125f},
        {"easeInOutQuad", 0.5f, 0.5f},
        {"easeInOutQuad", 0.75f, 0.875f},
        {"easeInCubic", 0.5f, 0.125f},
        {"easeOutCubic", 0.5f, 0.875f},
        {"easeInOutCubic", 0.25f, 0.0625f},
        {"easeInSine", 0.5f, 1.0f - std::sqrt(0.5f)},
        {"easeOutSine", 0.5f, std::sqrt(0.5f)},
        {"easeInOutSine", 0.5f, 0.5f},
        {"easeOutExpo", 0.1f, 0.5f},
        {"easeOutBounce", 1.0f / 2.75f, 1.0f},  // first landing
        {"easeInBounce", 0.5f, 0.234375f},
        {"easeInOutBack", 0.5f, 0.5f},
        {"easeInOutElastic", 0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Easing::ByName(c.name)(c.t), c.expected, 1e-5f);
    }
}

TEST(Easing, BackElasticAndSpringOvershoot) {
    struct Case {
        const char* name;
        float lowest;   // at most this low somewhere
        float highest;  // at least this high somewhere
    };
    const Case cases[] = {
        {"easeOutBack", 0.0f, 1.09f},    {"easeInBack", -0.09f, 1.0f},
        {"easeInOutBack", -0.09f, 1.09f}, {"easeOutElastic", 0.0f, 1.3f},
        {"easeInElastic", -0.3f, 1.0f},  {"spring", 0.0f, 1.03f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const EaseFunction f = Easing::ByName(c.name);
        // Starting from the plain range means that a bound of 0 or 1 in the table asks for nothing
        // on that side.
        float low = 0.0f;
        float high = 1.0f;
        for (int i = 0; i <= 1000; ++i) {
            low = std::min(low, f(i / 1000.0f));
            high = std::max(high, f(i / 1000.0f));
        }
        EXPECT_LE(low, c.lowest);
        EXPECT_GE(high, c.highest);
        // The overshoot is limited as well: less than half the range on either side.
        EXPECT_GT(low, -0.5f);
        EXPECT_LT(high, 1.5f);
    }
}

TEST(Easing, PlainEasingsNeverLeaveTheRange) {
    // easeOutBounce belongs here because it touches 1 at each landing but turns back without
    // passing it.
    for (const char* name : {"linear", "easeInOutCubic", "easeOutSine", "easeOutBounce", "easeInOutExpo"}) {
        SCOPED_TRACE(name);
        const EaseFunction f = Easing::ByName(name);
        for (int i = 0; i <= 1000; ++i) {
            EXPECT_GE(f(i / 1000.0f), 0.0f);
            EXPECT_LE(f(i / 1000.0f), 1.0f);
        }
    }
}

TEST(Easing, UnknownNameIsLinearWithOneLogLine) {
    // The sink is added for this one lookup and removed before the first assertion, so a failing
    // check cannot leave it attached. Removal takes the last sink, so nothing in between may add
    // another.
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_st>(16);
    Log().sinks().push_back(sink);
    const EaseFunction f = Easing::ByName("easeOutWobble");
    Log().sinks().pop_back();

    EXPECT_EQ(Easing::Find("easeOutWobble"), nullptr);
    // Compares the functions themselves, not sampled values.
    EXPECT_EQ(f, Easing::ByName("linear"));
    const auto lines = sink->last_formatted();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("easeOutWobble"), std::string::npos);
}

TEST(Easing, DefaultEasingExists) {
    // Uses Find because ByName would hide a missing default behind its linear fallback.
    EXPECT_NE(Easing::Find(Easing::kDefaultName), nullptr);
}

}  // namespace
}  // namespace crumb
