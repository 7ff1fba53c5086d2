#include "engine/GameTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace crumb {
namespace {

TEST(GameTime, TicksForRoundsUpWithATolerance) {
    struct Case {
        double seconds;
        Tick ticks;
    };
    const Case cases[] = {
        {0.1, 6},                      // 0.1 * 60 is a hair above 6
        {static_cast<float>(0.1), 6},  // so is the float the settings hold
        {1.0 / 60.0, 1},
        {0.1001, 7},                   // a real fraction of a tick more is a whole tick
        {0.5 + 1.0 / 120.0, 31},
        {2.0, 120},
        {0.001, 1},                    // at least one tick
        {0.0, 1},
        {-3.0, 1},
        {std::numeric_limits<double>::quiet_NaN(), 1},
        {1e300, 60'000'000'000'000},   // capped far beyond any real wait
    };
    for (const Case& c : cases) EXPECT_EQ(TicksFor(c.seconds), c.ticks) << c.seconds;
}

TEST(GameTime, SkipEndsWhereAdvancingDoes) {
    GameTime stepped;
    GameTime skipped;
    for (GameTime* time : {&stepped, &skipped}) time->SetTimeScale(0.5f);
    for (int i = 0; i < 7; ++i) stepped.Advance();
    skipped.Skip(7);
    EXPECT_EQ(skipped.tick(), stepped.tick());
    EXPECT_EQ(skipped.now(), stepped.now());
    EXPECT_EQ(skipped.deltaTime(), stepped.deltaTime());
    EXPECT_EQ(skipped.TickWhen(stepped.now() + 1), stepped.tick() + 1);
}

}  // namespace
}  // namespace crumb
