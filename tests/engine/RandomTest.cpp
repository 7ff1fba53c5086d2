#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace crumb {
namespace {

TEST(Random, SameSeedGivesSameSequence) {
    Random a(42), b(42);
    for (int n = 0; n < 100; ++n) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, RangeStaysInsideBothEndsAndReachesThem) {
    Random random(7);
    std::array<int, 3> seen{};
    for (int n = 0; n < 3000; ++n) {
        const int v = random.Range(-1, 1);
        ASSERT_GE(v, -1);
        ASSERT_LE(v, 1);
        ++seen[v + 1];
    }
    for (int count : seen) EXPECT_GT(count, 800);
}

}  // namespace
}  // namespace crumb
