#include "engine/Routine.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace crumb {
namespace {

// A clock and a scheduler driven through the routine phases of a frame in
// the frame loop's order: fixed steps, routines due, end of frame.
struct Clock {
    GameTime time;
    Scheduler scheduler{time};

    void Frame() {
        time.Advance();
        scheduler.RunFixedSteps();
        scheduler.RunDue();
        scheduler.RunEndOfFrame();
    }
    void Frames(int count) {
        for (int n = 0; n < count; ++n) Frame();
    }
    void FramesTo(Tick tick) {
        while (time.tick() < tick) Frame();
    }
};

enum class Kind { Seconds, NextFrame, EndOfFrame, FixedStep, WhileTickBelow };

Routine WaitOnce(Kind kind, float amount, const GameTime* time, Tick* resumedAt) {
    switch (kind) {
        case Kind::Seconds: co_await WaitSeconds(amount); break;
        case Kind::NextFrame: co_await NextFrame(); break;
        case Kind::EndOfFrame: co_await EndOfFrame(); break;
        case Kind::FixedStep: co_await NextFixedStep(); break;
        case Kind::WhileTickBelow: co_await WaitWhile([time, amount] { return time->tick() < amount; }); break;
    }
    *resumedAt = time->tick();
}

struct WaitCase {
    const char* label;
    Kind kind;
    float amount;
    Tick startTick;
    Tick expected;
};

TEST(Routine, EachWaitResumesOnItsTick) {
    const WaitCase cases[] = {
        {"0.1 s is six ticks", Kind::Seconds, 0.1f, 0, 6},
        {"0.3 s is eighteen ticks", Kind::Seconds, 0.3f, 5, 23},
        {"0.25 s rounds up to fifteen ticks", Kind::Seconds, 0.25f, 0, 15},
        {"0.26 s rounds up", Kind::Seconds, 0.26f, 0, 16},
        {"one frame's length is one tick", Kind::Seconds, 1.0f / 60.0f, 3, 4},
        {"zero seconds still waits a tick", Kind::Seconds, 0.0f, 3, 4},
        {"negative seconds wait a tick", Kind::Seconds, -2.0f, 3, 4},
        {"next frame", Kind::NextFrame, 0, 7, 8},
        {"end of frame from outside a frame", Kind::EndOfFrame, 0, 7, 8},
        {"first fixed step after 0 is at 0.02 s (tick 2)", Kind::FixedStep, 0, 0, 2},
        {"fixed step 3 is at 3.6 ticks", Kind::FixedStep, 0, 3, 4},
        {"fixed step 5 lands exactly on tick 6", Kind::FixedStep, 0, 5, 6},
        {"after tick 6, the next step is at 7.2 ticks", Kind::FixedStep, 0, 6, 8},
        {"a false condition does not wait", Kind::WhileTickBelow, 0, 4, 4},
        {"condition polled every six ticks", Kind::WhileTickBelow, 10, 0, 12},
        {"condition false exactly on a poll", Kind::WhileTickBelow, 6, 0, 6},
        {"condition polled from its start", Kind::WhileTickBelow, 9, 2, 14},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.label);
        Clock clock;
        clock.FramesTo(c.startTick);
        Tick resumedAt = -1;
        clock.scheduler.Start(WaitOnce(c.kind, c.amount, &clock.time, &resumedAt));
        clock.FramesTo(c.expected + 3);
        EXPECT_EQ(resumedAt, c.expected);
        EXPECT_EQ(clock.scheduler.LiveCount(), 0u);
    }
}

Routine CountFixedSteps(int count, const GameTime* time, std::vector<Tick>* ticks) {
    for (int n = 0; n < count; ++n) {
        co_await NextFixedStep();
        ticks->push_back(time->tick());
    }
}

TEST(Routine, StepsPassedInOneFrameResumeAFixedStepWaiterOncePerStep) {
    Clock clock;
    clock.Frames(5);  // nobody waits: steps 1 to 4 (every 1.2 ticks) pass without work
    std::vector<Tick> ticks;
    clock.scheduler.Start(CountFixedSteps(10, &clock.time, &ticks));
    clock.time.Skip(9);  // idle ticks jumped over, as the headless runner does
    clock.Frames(3);     // tick 15 holds steps 5 to 12, tick 16 step 13, tick 17 step 14
    EXPECT_EQ(ticks, (std::vector<Tick>{15, 15, 15, 15, 15, 15, 15, 15, 16, 17}));
    EXPECT_EQ(clock.scheduler.LiveCount(), 0u);
}

Routine TenthsInARow(int count, const GameTime* time, Tick* endedAt) {
    for (int n = 0; n < count; ++n) co_await WaitSeconds(0.1f);
    *endedAt = time->tick();
}

TEST(Routine, TwentyWaitsOfATenthTakeExactly120Ticks) {
    Clock clock;
    Tick endedAt = -1;
    clock.scheduler.Start(TenthsInARow(20, &clock.time, &endedAt));
    clock.Frames(200);
    EXPECT_EQ(endedAt, 120);
}

TEST(Routine, TimeScaleStretchesAndPausesGameTimeButNotFrames) {
    struct ScaleCase {
        float scale;
        Kind kind;
        Tick expected;  // -1: never
    } cases[] = {
        {0.5f, Kind::Seconds, 12},  {2.0f, Kind::Seconds, 3},    {0.0f, Kind::Seconds, -1},
        {0.0f, Kind::FixedStep, -1}, {0.0f, Kind::NextFrame, 1}, {0.0f, Kind::WhileTickBelow, -1},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << " kind " << static_cast<int>(c.kind));
        Clock clock;
        clock.time.SetTimeScale(c.scale);
        Tick resumedAt = -1;
        clock.scheduler.Start(WaitOnce(c.kind, c.kind == Kind::Seconds ? 0.1f : 1.0f, &clock.time, &resumedAt));
        if (c.expected < 0) {
            EXPECT_EQ(clock.scheduler.NextDueTick(), kNeverTick);
        }
        clock.Frames(60);
        EXPECT_EQ(resumedAt, c.expected);
    }
}

TEST(Routine, DeltaTimeFollowsTheScale) {
    GameTime time;
    time.Advance();
    EXPECT_FLOAT_EQ(time.deltaTime(), 1.0f / 60.0f);
    time.SetTimeScale(0.0f);
    time.Advance();
    EXPECT_EQ(time.deltaTime(), 0.0f);
    EXPECT_DOUBLE_EQ(time.time(), 1.0 / 60.0);
    time.SetTimeScale(-1.0f);  // refused, pauses
    EXPECT_EQ(time.timeScale(), 0.0f);
}

// --- order ------------------------------------------------------------------

Routine Tagged(std::string tag, Kind kind, float amount, const GameTime* time, std::vector<std::string>* log) {
    Tick ignored = 0;
    co_await WaitOnce(kind, amount, time, &ignored);
    log->push_back(tag + "@" + std::to_string(time->tick()));
}

TEST(Routine, RoutinesDueTogetherResumeInTheOrderTheyBeganWaiting) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    clock.scheduler.Start(Tagged("a", Kind::Seconds, 0.1f, &clock.time, &log));
    clock.scheduler.Start(Tagged("b", Kind::Seconds, 0.05f, &clock.time, &log));
    clock.Frames(3);  // b's three ticks have passed; it logs at 3
    clock.scheduler.Start(Tagged("c", Kind::Seconds, 0.05f, &clock.time, &log));
    clock.scheduler.Start(Tagged("d", Kind::NextFrame, 0, &clock.time, &log));
    clock.Frames(2);
    clock.scheduler.Start(Tagged("e", Kind::NextFrame, 0, &clock.time, &log));
    clock.scheduler.Start(Tagged("f", Kind::Seconds, 1.0f / 60.0f, &clock.time, &log));
    clock.Frames(5);
    // At tick 6: a (waiting since 0), c (since 3), then e and f in their order.
    EXPECT_EQ(log, (std::vector<std::string>{"b@3", "d@4", "a@6", "c@6", "e@6", "f@6"}));
}

// Enough waits at once for a deep queue: ties on one tick, stopped routines
// whose entries linger, and polls asked again a period later.
TEST(Routine, ManyWaitsWakeByTickThenInTheOrderTheyBeganWaiting) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    struct Expected {
        Tick tick;
        int order;
        std::string entry;
    };
    std::vector<Expected> expected;
    auto start = [&](std::string name, Kind kind, float amount, Tick wakes, int order) {
        const RoutineHandle handle = clock.scheduler.Start(Tagged(name, kind, amount, &clock.time, &log));
        if (order % 5 == 2) {
            clock.scheduler.Stop(handle);
        } else {
            expected.push_back({wakes, order, name + "@" + std::to_string(wakes)});
        }
    };
    for (int k = 0; k < 40; ++k) {
        const Tick ticks = k * 7 % 13 + 1;
        start("s" + std::to_string(k), Kind::Seconds, static_cast<float>(ticks) / 60.0f, ticks, k);
    }
    // Polled at 6 and 12: these two hold at 6 and go at 12, after the sleeps
    // due then (they asked again at 6); this one goes at its first poll.
    start("p0", Kind::WhileTickBelow, 9, 12, 100);
    start("p1", Kind::WhileTickBelow, 12, 12, 101);
    start("q", Kind::WhileTickBelow, 4, 6, 40);
    std::sort(expected.begin(), expected.end(),
              [](const Expected& a, const Expected& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::vector<std::string> order;
    for (const Expected& e : expected) order.push_back(e.entry);
    clock.Frames(14);
    EXPECT_EQ(log, order);
}

// A routine that asks for the next frame during a frame waits for the next one,
// and one that asks for the end of the frame during a frame gets this frame's.
Routine AskDuringFrame(Scheduler* scheduler, const GameTime* time, std::vector<std::string>* log) {
    co_await NextFrame();
    scheduler->Start(Tagged("next", Kind::NextFrame, 0, time, log));
    scheduler->Start(Tagged("end", Kind::EndOfFrame, 0, time, log));
    log->push_back("asked@" + std::to_string(time->tick()));
}

TEST(Routine, WaitsAskedForDuringAFrameDoNotResumeInThatPhase) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    clock.scheduler.Start(AskDuringFrame(&clock.scheduler, &clock.time, &log));
    clock.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"asked@1", "end@1", "next@2"}));
}

// --- children ---------------------------------------------------------------

Routine Child(std::string tag, float seconds, const GameTime* time, std::vector<std::string>* log,
              RoutineName = "Child") {
    log->push_back(tag + " starts@" + std::to_string(time->tick()));
    co_await WaitSeconds(seconds);
    log->push_back(tag + " ends@" + std::to_string(time->tick()));
}

Routine Parent(const GameTime* time, std::vector<std::string>* log, RoutineName = "Parent") {
    log->push_back("parent starts@" + std::to_string(time->tick()));
    co_await Child("first", 0.1f, time, log);
    log->push_back("parent between@" + std::to_string(time->tick()));
    Routine later = Child("second", 0.05f, time, log);
    co_await later;
    co_await Routine();  // an empty routine is already over
    log->push_back("parent ends@" + std::to_string(time->tick()));
}

TEST(Routine, AParentResumesOnTheTickItsChildEnds) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    clock.scheduler.Start(Parent(&clock.time, &log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts@0", "first starts@0"}));
    clock.Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts@0", "first starts@0", "first ends@6", "parent between@6",
                                             "second starts@6", "second ends@9", "parent ends@9"}));
    EXPECT_EQ(clock.scheduler.LiveCount(), 0u);
}

Routine Thrower() {
    co_await NextFrame();
    throw std::runtime_error("broken");
}

Routine SurvivesChildError(const GameTime* time, Tick* after) {
    co_await Thrower();
    *after = time->tick();
}

TEST(Routine, AnErrorEndsOnlyTheRoutineThatRaisedIt) {
    Clock clock;
    Tick after = -1;
    clock.scheduler.Start(SurvivesChildError(&clock.time, &after));
    clock.Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(clock.scheduler.LiveCount(), 0u);
}

// --- stopping ---------------------------------------------------------------

// Records its own destruction, so a test sees a cancelled frame unwind.
struct Witness {
    std::vector<std::string>* log;
    std::string tag;
    ~Witness() { log->push_back(tag + " gone"); }
};

Routine Guarded(std::string tag, const GameTime* time, std::vector<std::string>* log, RoutineName = "Guarded") {
    Witness witness{log, tag};
    for (;;) {
        co_await WaitSeconds(0.1f);
        log->push_back(tag + "@" + std::to_string(time->tick()));
    }
}

Routine AwaitsGuarded(const GameTime* time, std::vector<std::string>* log) {
    Witness witness{log, "parent"};
    co_await Guarded("child", time, log);
    log->push_back("parent resumed");
}

TEST(Routine, StopFromOutsideCancelsTheRoutineAndTheChildItAwaits) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    const RoutineHandle handle = clock.scheduler.Start(AwaitsGuarded(&clock.time, &log));
    clock.Frames(13);
    ASSERT_TRUE(clock.scheduler.IsAlive(handle));
    EXPECT_EQ(clock.scheduler.LiveCount(), 2u);
    clock.scheduler.Stop(handle);
    EXPECT_FALSE(clock.scheduler.IsAlive(handle));
    EXPECT_EQ(clock.scheduler.LiveCount(), 0u);
    clock.Frames(20);
    EXPECT_EQ(log, (std::vector<std::string>{"child@6", "child@12", "child gone", "parent gone"}));
    EXPECT_EQ(clock.scheduler.NextDueTick(), kNeverTick);
    clock.scheduler.Stop(handle);  // stopping again is harmless
}

Routine StopsItself(Scheduler* scheduler, RoutineHandle* self, std::vector<std::string>* log) {
    Witness witness{log, "self"};
    co_await NextFrame();
    scheduler->Stop(*self);
    log->push_back("rest of the step runs");
    co_await NextFrame();
    log->push_back("never");
}

TEST(Routine, StopFromInsideTakesEffectWhenTheRoutineSuspends) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    RoutineHandle self;
    self = clock.scheduler.Start(StopsItself(&clock.scheduler, &self, &log));
    clock.Frames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"rest of the step runs", "self gone"}));
    EXPECT_EQ(clock.scheduler.LiveCount(), 0u);
}

// A child stops the parent that awaits it: the child's step finishes first.
Routine StopsRoot(Scheduler* scheduler, RoutineHandle* root, std::vector<std::string>* log) {
    co_await NextFrame();
    scheduler->Stop(*root);
    log->push_back("child finishes its step");
    co_await NextFrame();
    log->push_back("never");
}

Routine RootOfStopper(Scheduler* scheduler, RoutineHandle* root, std::vector<std::string>* log) {
    Witness witness{log, "root"};
    co_await StopsRoot(scheduler, root, log);
    log->push_back("never");
}

TEST(Routine, AChildStoppingItsParentFinishesItsStepFirst) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    RoutineHandle root;
    root = clock.scheduler.Start(RootOfStopper(&clock.scheduler, &root, &log));
    clock.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child finishes its step", "root gone"}));
}

TEST(Routine, StopAllEndsOnlyTheOwnersRoutines) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    RoutineOwner mine, theirs;
    clock.scheduler.Start(Guarded("a", &clock.time, &log), &mine);
    clock.scheduler.Start(Guarded("b", &clock.time, &log), &theirs);
    clock.scheduler.Start(Guarded("c", &clock.time, &log), &mine);
    clock.Frames(6);
    clock.scheduler.StopAll(mine);
    EXPECT_EQ(mine.first, -1);
    clock.Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"a@6", "b@6", "c@6", "c gone", "a gone", "b@12"}));
}

// A routine `depth` levels above the one that polls; the condition stops the
// routine at the top, which must wait until the condition has returned.
Routine PollerUnder(int depth, Scheduler* s, RoutineHandle* top, const GameTime* time, std::vector<std::string>* log) {
    Witness witness{log, "level " + std::to_string(depth)};
    if (depth > 0) {
        co_await PollerUnder(depth - 1, s, top, time, log);
    } else {
        co_await WaitWhile([s, top, time, log] {
            if (time->tick() == 6) {
                s->Stop(*top);
                log->push_back("condition returns");
            }
            return true;
        });
    }
    log->push_back("never");
}

TEST(Routine, AWaitWhileConditionMayStopItsOwnRoutine) {
    const struct {
        int depth;
        std::vector<std::string> expected;
    } cases[] = {
        {0, {"condition returns", "level 0 gone"}},
        {2, {"condition returns", "level 0 gone", "level 1 gone", "level 2 gone"}},
    };
    for (const auto& [depth, expected] : cases) {
        SCOPED_TRACE(depth);
        std::vector<std::string> log;
        Clock clock;
        RoutineHandle handle;
        handle = clock.scheduler.Start(PollerUnder(depth, &clock.scheduler, &handle, &clock.time, &log));
        clock.Frames(5);
        EXPECT_TRUE(log.empty());
        clock.Frame();  // the poll at tick 6 stops it; the condition finishes first
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(clock.scheduler.IsAlive(handle));
        EXPECT_EQ(clock.scheduler.LiveCount(), 0u);
    }
}

TEST(Routine, DestroyingTheSchedulerCancelsWhatIsLeft) {
    std::vector<std::string> log;
    {
        Clock clock;
        clock.scheduler.Start(AwaitsGuarded(&clock.time, &log));
        clock.Frames(2);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"child gone", "parent gone"}));
}

// --- listing and next due tick -----------------------------------------------

TEST(Routine, ListingNamesEveryLiveRoutineWithItsChildIndented) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    clock.scheduler.Start(Parent(&clock.time, &log));
    clock.scheduler.Start(WaitOnce(Kind::NextFrame, 0, &clock.time, nullptr).Named("Board.Idle"));
    Tick unused = 0;
    clock.scheduler.Start(WaitOnce(Kind::FixedStep, 0, &clock.time, &unused));
    EXPECT_EQ(clock.scheduler.Listing(), (std::vector<std::string>{
                                             "Parent: waits for its child",
                                             "  Child: waits 0.10 s",
                                             "Board.Idle: waits for the next frame",
                                             "routine: waits for the next fixed step",
                                         }));
}

TEST(Routine, NextDueTickIsTheEarliestWake) {
    std::vector<std::string> log;  // outlives the clock, which cancels what is left
    Clock clock;
    EXPECT_EQ(clock.scheduler.NextDueTick(), kNeverTick);
    const RoutineHandle slow = clock.scheduler.Start(Guarded("slow", &clock.time, &log));
    EXPECT_EQ(clock.scheduler.NextDueTick(), 6);
    Tick resumed = 0;
    clock.scheduler.Start(WaitOnce(Kind::FixedStep, 0, &clock.time, &resumed));
    EXPECT_EQ(clock.scheduler.NextDueTick(), 2);
    clock.Frames(2);
    EXPECT_EQ(clock.scheduler.NextDueTick(), 6);
    clock.scheduler.Stop(slow);  // its stale queue entry must not count
    EXPECT_EQ(clock.scheduler.NextDueTick(), kNeverTick);
}

}  // namespace
}  // namespace crumb
