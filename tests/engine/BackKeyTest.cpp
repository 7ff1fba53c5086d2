#include "engine/Input.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

// The back key shows for exactly one frame, one press a frame, so two quick
// presses close two popups; it says when it is due, so fast play never
// jumps over it.
TEST(BackKeyTest, EachPressShowsForOneFrameInTheOrderPressed) {
    Input input;
    input.QueueBack(5);
    input.QueueBack(5);
    input.QueueBack(3);
    EXPECT_EQ(input.NextDueTick(), 3);
    std::vector<Tick> shown;
    for (Tick tick = 1; tick <= 8; ++tick) {
        input.OnFrame(tick);
        if (input.BackPressed()) shown.push_back(tick);
    }
    EXPECT_EQ(shown, (std::vector<Tick>{3, 5, 6}));
    EXPECT_EQ(input.NextDueTick(), kNeverTick);
    input.QueueBack(20);
    input.Reset();
    input.OnFrame(21);
    EXPECT_FALSE(input.BackPressed());
}

}  // namespace
}  // namespace crumb
