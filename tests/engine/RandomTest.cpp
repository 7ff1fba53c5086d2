#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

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

// A seed replays the same game only if every draw throws back exactly the
// draws the plain method throws back. With a span just over half the
// generator's range, about every other draw is thrown back, so the rare path
// runs here as often as the common one.
TEST(Random, WholeDrawThrowsBackWhatThePlainMethodThrowsBack) {
    constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    for (const std::uint64_t span : {std::uint64_t{6}, std::uint64_t{1000}, (kMost / 2) + 2}) {
        Random drawn(11), plain(11);
        const WholeDraw draw(span);
        const std::uint64_t limit = kMost - kMost % span;
        for (int n = 0; n < 200; ++n) {
            std::uint64_t expected = plain.Engine()();
            while (expected >= limit) expected = plain.Engine()();
            ASSERT_EQ(draw(drawn), expected % span) << "span " << span << ", draw " << n;
        }
    }
}

}  // namespace
}  // namespace crumb
