#include "engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>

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

// Saved seeds and replays were made with the standard library's 64-bit
// twister: the game's own must give the same numbers, through several twists
// of the state and after seeding again.
TEST(Random, TheTwisterDrawsWhatTheStandardOneDraws) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, std::uint64_t{20261224},
                                     std::numeric_limits<std::uint64_t>::max()}) {
        Twister ours(seed);
        std::mt19937_64 standard(seed);
        for (int n = 0; n < 1000; ++n) ASSERT_EQ(ours(), standard()) << "seed " << seed << ", draw " << n;
        ours.seed(seed + 7);
        standard.seed(seed + 7);
        for (int n = 0; n < 400; ++n) ASSERT_EQ(ours(), standard()) << "seed " << seed + 7 << ", draw " << n;
    }
}

}  // namespace
}  // namespace crumb
