/*
 * Queues touch events stamped with ticks, steps the input frame by frame and turns what the game
 * would read into short strings, so that whole sequences can be compared. The central rule is that
 * a press and a release each show on one frame and never on the same one, which can push an event
 * to a later frame than its stamp. The remaining cases check the announced next due tick, late
 * events and a reset.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace crumb {
namespace {

// What the game reads on one frame: "-" nothing, "down x,y", "held x,y",
// "up x,y".
std::string Frame(const Input& input) {
    const Touch& touch = input.GetTouch();
    const std::string at = std::to_string(static_cast<int>(touch.position.x)) + "," +
                           std::to_string(static_cast<int>(touch.position.y));
    // The one-frame flags are tested before held, so a frame with several flags set reads as its
    // press or release.
    if (touch.downThisFrame) return "down " + at;
    if (touch.upThisFrame) return "up " + at;
    if (touch.held) return "held " + at;
    return "-";
}

// Both ends are included: from 2 to 10 gives nine entries.
std::vector<std::string> StepFrames(Input& input, Tick from, Tick to) {
    std::vector<std::string> frames;
    for (Tick tick = from; tick <= to; ++tick) {
        input.OnFrame(tick);
        frames.push_back(Frame(input));
    }
    return frames;
}

TEST(Input, FramesSeeEachPressAndReleaseOnce) {
    using P = TouchPhase;
    struct Case {
        const char* what;
        std::vector<TouchEvent> events;
        std::vector<std::string> frames;  // ticks 1 to 5
    };
    const Case cases[] = {
        {"press, drag, release on separate ticks",
         {{2, P::Down, {10, 10}}, {3, P::Move, {20, 10}}, {4, P::Up, {25, 10}}},
         {"-", "down 10,10", "held 20,10", "up 25,10", "-"}},
        {"a tap within one tick shows on two frames",
         {{2, P::Down, {10, 10}}, {2, P::Up, {10, 10}}},
         {"-", "down 10,10", "up 10,10", "-", "-"}},
        {"the press frame shows the press point, the drag the next frame",
         {{2, P::Down, {10, 10}}, {2, P::Move, {30, 10}}},
         {"-", "down 10,10", "held 30,10", "held 30,10", "held 30,10"}},
        {"moves within one frame merge into the latest",
         {{1, P::Down, {0, 0}}, {3, P::Move, {5, 0}}, {3, P::Move, {9, 4}}},
         {"down 0,0", "held 0,0", "held 9,4", "held 9,4", "held 9,4"}},
        {"hovering and a release never pressed are ignored",
         {{1, P::Move, {3, 3}}, {2, P::Up, {3, 3}}, {4, P::Down, {7, 7}}},
         {"-", "-", "-", "down 7,7", "held 7,7"}},
        {"events queued out of order play in tick order",
         {{4, P::Up, {8, 8}}, {2, P::Down, {6, 6}}},
         {"-", "down 6,6", "held 6,6", "up 8,8", "-"}},
        {"a second press without a release only moves",
         {{1, P::Down, {1, 1}}, {3, P::Down, {2, 2}}},
         {"down 1,1", "held 1,1", "held 2,2", "held 2,2", "held 2,2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Input input;
        // Everything is queued before the first frame, so the order of play comes from the ticks
        // and not from the order of the calls.
        for (const auto& event : c.events) input.Queue(event);
        EXPECT_EQ(StepFrames(input, 1, 5), c.frames);
    }
}

TEST(Input, NextDueTickNamesTheFrameOfTheNextEvent) {
    Input input;
    EXPECT_EQ(input.NextDueTick(), kNeverTick);
    input.Queue(10, TouchPhase::Down, {1, 1});
    input.Queue(10, TouchPhase::Up, {1, 1});
    EXPECT_EQ(input.NextDueTick(), 10);

    input.OnFrame(10);  // the release waits for the next frame
    EXPECT_TRUE(input.TouchDown());
    // The release is stamped 10, but the press used up that frame, so the due tick moves to 11.
    EXPECT_EQ(input.NextDueTick(), 11);

    input.OnFrame(11);
    EXPECT_TRUE(input.TouchUp());
    EXPECT_EQ(input.NextDueTick(), kNeverTick);
}

TEST(Input, LateEventIsTakenOnTheNextFrame) {
    Input input;
    input.OnFrame(20);
    input.Queue(5, TouchPhase::Down, {4, 4});  // stamped before the current tick
    // Tick 5 has passed, so the event is due on the first frame after the current one, 20 + 1.
    EXPECT_EQ(input.NextDueTick(), 21);
    input.OnFrame(21);
    EXPECT_TRUE(input.TouchDown());
}

TEST(Input, ResetLiftsTheFingerAndDropsTheQueue) {
    Input input;
    input.Queue(1, TouchPhase::Down, {4, 4});
    input.Queue(9, TouchPhase::Up, {4, 4});
    input.OnFrame(1);
    input.Reset();
    // The range includes tick 9, where the dropped release was due. Lifting the finger by reset
    // shows no "up" either.
    EXPECT_EQ(StepFrames(input, 2, 10), std::vector<std::string>(9, "-"));
}

}  // namespace
}  // namespace crumb
