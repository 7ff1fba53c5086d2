#include "board/MotionQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace crumb {
namespace {

// A moment named by the order it was planned in (carried as its generation).
MotionEvent Moment(Tick tick, std::uint32_t planned) {
    MotionEvent event;
    event.tick = tick;
    event.generation = planned;
    return event;
}

std::vector<std::uint32_t> PopAllDue(MotionQueue& queue, Tick now) {
    std::vector<std::uint32_t> out;
    while (queue.HasDue(now)) out.push_back(queue.PopDue().generation);
    return out;
}

TEST(MotionQueue, MomentsComeOutByTickThenInPlannedOrder) {
    MotionQueue queue;
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.NextTick(), kNeverTick);
    const Tick ticks[] = {12, 5, 12, 7, 5, 300, 7, 5};
    for (std::uint32_t n = 0; n < std::size(ticks); ++n) queue.Schedule(Moment(ticks[n], n));
    EXPECT_EQ(queue.NextTick(), 5);
    EXPECT_FALSE(queue.HasDue(4));
    EXPECT_EQ(PopAllDue(queue, 5), (std::vector<std::uint32_t>{1, 4, 7}));
    EXPECT_EQ(queue.NextTick(), 7);
    EXPECT_EQ(PopAllDue(queue, 12), (std::vector<std::uint32_t>{3, 6, 0, 2}));
    // Far beyond the first second of ticks: the ring widens and keeps it.
    EXPECT_EQ(queue.NextTick(), 300);
    EXPECT_EQ(PopAllDue(queue, 1000), (std::vector<std::uint32_t>{5}));
    EXPECT_TRUE(queue.Empty());
}

TEST(MotionQueue, MomentsPlannedWhileTakingJoinInOrder) {
    MotionQueue queue;
    queue.Schedule(Moment(10, 0));
    queue.Schedule(Moment(10, 1));
    queue.Schedule(Moment(11, 2));
    EXPECT_EQ(queue.PopDue().generation, 0u);
    // Planned for the tick being taken: after the ones already waiting there.
    queue.Schedule(Moment(10, 3));
    // Planned for a tick before it (nothing the board does, but the order holds).
    queue.Schedule(Moment(9, 4));
    EXPECT_EQ(queue.NextTick(), 9);
    EXPECT_EQ(PopAllDue(queue, 11), (std::vector<std::uint32_t>{4, 1, 3, 2}));
}

// Long mixed play against a plain model: the earliest tick first, ties in the
// order planned. Moments land from the current tick to well past the ring's
// first size, and the ring is reused many times around.
TEST(MotionQueue, LongPlayMatchesSortingByTickThenPlannedOrder) {
    std::mt19937 rng(20261223);
    MotionQueue queue;
    std::vector<MotionEvent> model;
    std::uint32_t planned = 0;
    for (Tick now = 0; now < 20000; ++now) {
        const int plans = static_cast<int>(rng() % 4);
        for (int n = 0; n < plans; ++n) {
            const Tick reach = rng() % 16 == 0 ? 400 : 40;
            const MotionEvent event = Moment(now + static_cast<Tick>(rng() % reach), planned++);
            queue.Schedule(event);
            model.push_back(event);
        }
        std::stable_sort(model.begin(), model.end(),
                         [](const MotionEvent& a, const MotionEvent& b) { return a.tick < b.tick; });
        std::vector<std::uint32_t> expected;
        while (!model.empty() && model.front().tick <= now) {
            expected.push_back(model.front().generation);
            model.erase(model.begin());
        }
        ASSERT_EQ(PopAllDue(queue, now), expected) << "at tick " << now;
        ASSERT_EQ(queue.NextTick(), model.empty() ? kNeverTick : model.front().tick);
        ASSERT_EQ(queue.Empty(), model.empty()) << "at tick " << now;
    }
}

}  // namespace
}  // namespace crumb
