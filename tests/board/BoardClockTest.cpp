/*
 * Checks the tick clock and the coroutine host that the board runs on. The first test covers the
 * plain conversions from seconds and from 50 Hz steps to ticks of 1/60 s. The others start
 * routines on a host and call RunTick until they finish, as time passes here only through that
 * call. Routines report through int pointers, whose targets must outlive them.
 */
#include "board/BoardRoutine.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

TEST(BoardClock, SecondsBecomeWholeTicksAndFixedStepsKeepTheirRate) {
    struct Case {
        float seconds;
        int ticks;
    };
    // 0.65 s has to give 39 ticks although 0.65f * 60 need not come out exact in floating point,
    // and waits shorter than a tick, even 0, are raised to 1.
    for (const Case c : {Case{0.1f, 6}, Case{0.2f, 12}, Case{0.65f, 39}, Case{0.0f, 1}, Case{0.01f, 1}})
        EXPECT_EQ(TicksFor(c.seconds), c.ticks) << c.seconds;
    // 50 fixed steps a second over 60 ticks: never two in one tick, none lost.
    for (std::int64_t step = 0; step < 200; ++step) {
        const Tick tick = TickOfFixedStep(step);
        EXPECT_EQ(LastFixedStepAt(tick), step);
        // Step 1 is due at 0.02 s, which is 1.2 ticks, so it may run no earlier than tick 2.
        EXPECT_GE(static_cast<double>(tick) / 60.0 + 1e-9, static_cast<double>(step) * 0.02);
    }
}

// Drives a routine host the way the board's tick does.
void RunTick(BoardClock& clock, RoutineHost& host) {
    for (Phase phase : {Phase::FixedStep, Phase::Update, Phase::Routines, Phase::Tweens, Phase::EndOfFrame}) {
        clock.SetPhase(phase);
        while (clock.HasDue(phase)) {
            const BoardEvent e = clock.PopDue();
            host.Resume(e.index, e.generation);
        }
    }
    host.CollectFinished();
    clock.Advance();
}

BoardRoutine TwentyWaits(int* done) {
    for (int k = 0; k < 20; ++k) co_await WaitSeconds{0.1f};
    *done = 1;
}

BoardRoutine Parent(int* order) {
    *order = 1;
    int childDone = 0;
    co_await TwentyWaits(&childDone);
    *order = childDone ? 2 : -1;
}

TEST(BoardRoutines, TwentyWaitsOfATenthTakeExactly120Ticks) {
    BoardClock clock;
    RoutineHost host(clock);
    int done = 0;
    host.Start(TwentyWaits(&done), "TwentyWaits");
    while (!done && clock.Now() < 1000) RunTick(clock, host);
    EXPECT_EQ(clock.Now(), 121);  // resumed at tick 120, then the tick ended
    EXPECT_EQ(host.LiveCount(), 0u);
}

TEST(BoardRoutines, AParentGoesOnWhenItsChildEndsAndStopsWithIt) {
    BoardClock clock;
    RoutineHost host(clock);
    int order = 0;
    host.Start(Parent(&order), "Parent");
    EXPECT_EQ(order, 1);
    EXPECT_EQ(host.LiveCount(), 2u);
    while (order == 1 && clock.Now() < 1000) RunTick(clock, host);
    EXPECT_EQ(order, 2);

    int stopped = 0;
    const RoutineHandle handle = host.Start(Parent(&stopped), "Parent");
    RunTick(clock, host);
    // Stopping the parent must also take down the child it awaits, at once. The clock is then
    // drained so that any resume still queued could show itself by turning stopped into 2 or -1.
    host.Stop(handle);
    EXPECT_EQ(host.LiveCount(), 0u);
    while (!clock.Empty()) RunTick(clock, host);
    EXPECT_EQ(stopped, 1);  // neither the child nor the parent went on
}

}  // namespace
}  // namespace crumb
