#include "engine/headless/HeadlessRunner.h"

#include "engine/FrameSystem.h"
#include "engine/Singleton.h"
#include "engine/Tween.h"
#include "tests/engine/SceneFixture.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace crumb {
namespace {

using testing_support::TestGame;

// Everything that happens, with the tick and the exact game time.
struct EventLog {
    const GameTime* time = nullptr;
    std::vector<std::string> lines;
    void Note(std::string_view what) { lines.push_back(fmt::format("{} {} {}", time->tick(), time->now(), what)); }
};

// Keeps a counter that other routines poll, as the board's counters are.
struct Shared {
    int dropped = 0;
    RoutineHandle doomed;
};

Routine Fall(EventLog* log, int row, RoutineName = "Fall") {
    for (int step = 0; step < 3; ++step) {
        co_await WaitSeconds(0.1f);
        log->Note(fmt::format("fall {} step {}", row, step));
    }
}

Routine Dropper(EventLog* log, Shared* shared, Scheduler* scheduler, RoutineName = "Dropper") {
    for (int row = 0; row < 5; ++row) {
        co_await WaitSeconds(0.3f);
        log->Note(fmt::format("drop {}", row));
        co_await Fall(log, row);
        ++shared->dropped;
        if (row == 1) scheduler->Stop(shared->doomed);
    }
}

Routine Watcher(EventLog* log, Shared* shared, RoutineName = "Watcher") {
    co_await WaitWhile([shared] { return shared->dropped < 3; });
    log->Note("three dropped");
}

Routine Physics(EventLog* log, RoutineName = "Physics") {
    for (int n = 0; n < 4; ++n) {
        co_await NextFixedStep();
        log->Note("fixed step");
    }
    co_await WaitSeconds(0.5f);
    co_await EndOfFrame();
    log->Note("end of frame");
}

Routine Doomed(EventLog* log, RoutineName = "Doomed") {
    for (;;) {
        co_await WaitSeconds(0.25f);
        log->Note("doomed ticks");
    }
}

Routine Burst(EventLog* log, RoutineName = "Burst") {
    co_await WaitSeconds(2.0f);
    for (int n = 0; n < 3; ++n) {
        co_await NextFrame();
        log->Note("burst");
    }
}

Routine SlowDown(EventLog* log, GameTime* time, RoutineName = "SlowDown") {
    co_await WaitSeconds(4.0f);
    time->SetTimeScale(0.5f);
    log->Note("half speed");
    co_await WaitSeconds(0.5f);  // game time: one second of ticks
    time->SetTimeScale(1.0f);
    log->Note("full speed");
    co_await WaitSeconds(0.05f);
    log->Note("after speed change");
}

// A piece that blinks until it is destroyed.
class Blinker : public Component {
public:
    explicit Blinker(EventLog* log) : log_(log) {}

protected:
    void Start() override { StartRoutine(Blink(log_)); }
    void OnDestroy() override { log_->Note("blinker destroyed"); }

private:
    static Routine Blink(EventLog* log) {
        for (;;) {
            co_await WaitSeconds(0.2f);
            log->Note("blink");
        }
    }
    EventLog* log_;
};

// Asks for per-frame updates for a few frames, as a dragged piece would.
class Dragger : public Component {
public:
    explicit Dragger(EventLog* log) : log_(log) {}
    void Grab() {
        framesLeft_ = 4;
        SetWantsUpdate(true);
    }

protected:
    void Update() override {
        log_->Note("drag");
        if (--framesLeft_ == 0) SetWantsUpdate(false);
    }

private:
    EventLog* log_;
    int framesLeft_ = 0;
};

class Director : public Component {
public:
    explicit Director(EventLog* log) : log_(log) {}

protected:
    void Start() override {
        Scheduler& scheduler = scene().scheduler();
        GameTime& time = scene().game()->time();
        shared_.doomed = StartRoutine(Doomed(log_));
        StartRoutine(Dropper(log_, &shared_, &scheduler));
        StartRoutine(Watcher(log_, &shared_));
        StartRoutine(Physics(log_));
        StartRoutine(Burst(log_));
        StartRoutine(SlowDown(log_, &time));
        StartRoutine(Events(this));
    }

private:
    static Routine Events(Director* self) {
        co_await WaitSeconds(1.5f);
        self->GetComponent<Dragger>()->Grab();
        co_await WaitSeconds(1.5f);
        Destroy(self->scene().Find("Piece"));
        co_await WaitSeconds(3.0f);
        self->scene().game()->scenes().LoadScene("Next");
        self->log_->Note("scene change asked");
    }
    EventLog* log_;
    Shared shared_;
};

// A frame system with work on a few ticks only, like a tween runner.
class Pulse : public FrameSystem {
public:
    explicit Pulse(EventLog* log, Tick first = 50) : log_(log), next_(first) {}
    void OnFrame(Tick tick) override {
        if (tick == next_) {
            log_->Note("pulse");
            next_ += 97;
        }
    }
    Tick NextDueTick() override { return next_; }

private:
    EventLog* log_;
    Tick next_;
};

struct Outcome {
    std::vector<std::string> lines;
    Tick tick;
    GameUnits now;
    std::int64_t frames;
};

// A window whose screen is always still: it sleeps through every idle tick
// the game offers (a few at a time, as a window wakes now and then).
class SleepingBackend : public HeadlessBackend {
public:
    Tick WaitForWork(Tick idleTicks) override {
        offered.push_back(idleTicks);
        return std::min<Tick>(idleTicks, 25);
    }
    std::vector<Tick> offered;
};

enum class Play { Stepped, Jumped, Paced };

Outcome PlayTheScene(Play play) {
    EventLog log;  // outlives the game, whose teardown still logs
    Pulse pulse(&log);
    struct {
        SleepingBackend backend;
        Game game{backend};
        Scene& scene() { return game.scene(); }
    } game;
    log.time = &game.game.time();
    game.game.AddSystem(pulse, FramePhase::Tweens);
    game.game.scenes().Register("Next", [&log](Scene& scene) {
        scene.CreateObject("NextScene")->AddComponent<Blinker>(&log);
    });
    GameObject* director = game.scene().CreateObject("Director");
    director->AddComponent<Director>(&log);
    director->AddComponent<Dragger>(&log);
    DontDestroyOnLoad(director);
    game.scene().CreateObject("Piece")->AddComponent<Blinker>(&log);

    std::int64_t frames = 0;
    if (play == Play::Paced) {
        const Tick last = TicksFor(7.5);
        for (; game.game.time().tick() < last; ++frames) game.game.PacedFrame(last);
    } else {
        HeadlessRunner runner(game.game, play == Play::Jumped);
        runner.RunFor(7.5);
        frames = runner.framesRun();
    }
    game.game.RemoveSystem(pulse);
    return {log.lines, game.game.time().tick(), game.game.time().now(), frames};
}

TEST(HeadlessRunner, JumpingOverIdleTicksPlaysExactlyAsSteppingDoes) {
    const Outcome stepped = PlayTheScene(Play::Stepped);
    // A window that sleeps through idle ticks skips them as the runner does.
    for (const Play play : {Play::Jumped, Play::Paced}) {
        const Outcome skipped = PlayTheScene(play);
        EXPECT_EQ(skipped.lines, stepped.lines);
        EXPECT_EQ(skipped.tick, stepped.tick);
        EXPECT_EQ(skipped.now, stepped.now);
        EXPECT_LT(skipped.frames, stepped.frames / 3) << "the idle ticks must be skipped";
    }
    EXPECT_EQ(stepped.tick, 450);
    EXPECT_EQ(stepped.frames, 450);

    // The log is the real thing, not two empty lists.
    auto has = [&](std::string_view what) {
        for (const auto& line : stepped.lines) {
            if (line.ends_with(what)) return true;
        }
        return false;
    };
    for (const char* what : {"drop 4", "fall 4 step 2", "three dropped", "fixed step", "end of frame", "burst",
                             "half speed", "after speed change", "drag", "blinker destroyed", "pulse",
                             "scene change asked"}) {
        EXPECT_TRUE(has(what)) << what;
    }
}

TEST(PacedFrames, NoTickIsSleptThroughWhileATweenMovesNorPastTheLastTickNorWithoutDrawing) {
    SleepingBackend backend;
    Game game(backend);
    GameObject* piece = game.scene().CreateObject("Piece");
    game.tweens().Start(Tween::MoveTo(piece, {1, 0, 0}, 0.5f));  // ticks 0 to 30
    std::vector<Tick> sleptWhileMoving;
    while (game.time().tick() < 100) {
        const bool moving = game.time().tick() < 30;
        game.PacedFrame(100);
        if (moving) sleptWhileMoving.insert(sleptWhileMoving.end(), backend.offered.begin(), backend.offered.end());
        if (moving) backend.offered.clear();
    }
    EXPECT_EQ(sleptWhileMoving, std::vector<Tick>(sleptWhileMoving.size(), 0)) << "a tween moves on every tick";
    EXPECT_EQ(sleptWhileMoving.size(), 30u);
    ASSERT_FALSE(backend.offered.empty());
    EXPECT_GT(backend.offered.front(), 0) << "nothing moves once the tween has ended";
    EXPECT_EQ(game.time().tick(), 100) << "never past the last tick";
    EXPECT_EQ(piece->WorldPosition(), (Vec3{1, 0, 0}));

    backend.offered.clear();
    game.SetDrawing(false);  // nothing is shown, so nothing says the screen is still
    game.PacedFrame();
    EXPECT_EQ(backend.offered, std::vector<Tick>{0});
}

TEST(HeadlessRunner, RunUntilStopsOnTheFirstFrameTheConditionHolds) {
    for (bool jump : {false, true}) {
        SCOPED_TRACE(jump ? "jumping" : "stepping");
        EventLog log;
        TestGame game;
        log.time = &game.game.time();
        auto* piece = game.scene().CreateObject("Piece")->AddComponent<Blinker>(&log);
        HeadlessRunner runner(game.game, jump);
        EXPECT_TRUE(runner.RunUntil([&] { return log.lines.size() == 3; }, 5.0));
        EXPECT_EQ(runner.tick(), 1 + 3 * 12);  // Start on tick 1, a blink every 12 ticks
        EXPECT_FALSE(runner.RunUntil([] { return false; }, 1.0));
        EXPECT_EQ(runner.tick(), 37 + 60);
        EXPECT_TRUE(runner.RunUntil([] { return true; }, 0.0)) << "checked before any frame";
        Destroy(&piece->gameObject());
        runner.RunFor(100.0);
        EXPECT_EQ(runner.tick(), 97 + 6000);
        if (jump) {
            EXPECT_LT(runner.framesRun(), 60);
        }
    }
}

// --- polls on the game's state alone -----------------------------------------

// Pieces break one by one while a watcher waits for the board to settle; a
// ticker wakes on the same ticks as some of the watcher's polls, a frame
// system is due on the tick of another, and a fixed-step routine is started
// from outside the frame loop between runs.
struct Breakage {
    int breaking = 3;
};

Routine Breaker(EventLog* log, Breakage* breakage, RoutineName = "Breaker") {
    while (breakage->breaking > 0) {
        co_await WaitSeconds(0.45f);
        --breakage->breaking;
        log->Note(fmt::format("{} breaking", breakage->breaking));
    }
}

// How the watcher waits: a poll or a loop of sleeps, each plain or on the
// game's state alone.
enum class Watch { Poll, StatePoll, Sleeps, StateSleeps };

template <Watch How>
Routine SettleWatcher(EventLog* log, Breakage* breakage, RoutineName = "SettleWatcher") {
    auto breaking = [breakage] { return breakage->breaking > 0; };
    if constexpr (How == Watch::Poll) {
        co_await WaitWhile(breaking);
    } else if constexpr (How == Watch::StatePoll) {
        co_await WaitWhileState(breaking);
    } else if constexpr (How == Watch::Sleeps) {
        while (breaking()) co_await WaitSeconds(0.15f);
    } else {
        co_await SleepWhileState(breaking, 0.15f);
    }
    log->Note("settled");
}

Routine Ticker(EventLog* log, RoutineName = "Ticker") {
    for (int n = 0; n < 3; ++n) {
        co_await WaitSeconds(0.2f);
        log->Note("tick");
    }
}

Routine Stepper(EventLog* log, RoutineName = "Stepper") {
    for (int n = 0; n < 3; ++n) {
        co_await NextFixedStep();
        log->Note("step");
    }
}

template <Watch How>
Outcome PlayTheSettling(bool jump, Tick pause = 42) {
    EventLog log;
    Pulse pulse(&log, 48);  // due on the tick of a poll
    TestGame game;
    log.time = &game.game.time();
    game.game.AddSystem(pulse, FramePhase::Tweens);
    Breakage breakage;
    Scheduler& scheduler = game.game.scheduler();
    scheduler.Start(SettleWatcher<How>(&log, &breakage));
    scheduler.Start(Ticker(&log));
    scheduler.Start(Breaker(&log, &breakage));

    HeadlessRunner runner(game.game, jump);
    runner.RunTicks(pause);  // by default the last tick is one of the watcher's polls
    // A watcher that sleeps lists itself as sleeping: only the polls' lines compare.
    for (const std::string& line : scheduler.Listing())
        if (line.rfind("SettleWatcher", 0) != 0 || How == Watch::Poll || How == Watch::StatePoll) log.Note(line);
    scheduler.Start(Stepper(&log));  // catches up from the latest frame's time
    runner.RunTicks(100);
    game.game.RemoveSystem(pulse);
    return {log.lines, runner.tick(), game.game.time().now(), runner.framesRun()};
}

TEST(HeadlessRunner, StatePollsAnsweredBetweenFramesPlayExactlyAsSteppingDoes) {
    const Outcome stepped = PlayTheSettling<Watch::Poll>(false);
    const struct {
        const char* label;
        Outcome outcome;
    } runs[] = {
        {"stepping, state polls", PlayTheSettling<Watch::StatePoll>(false)},
        {"jumping, plain polls", PlayTheSettling<Watch::Poll>(true)},
        {"jumping, state polls", PlayTheSettling<Watch::StatePoll>(true)},
    };
    for (const auto& [label, outcome] : runs) {
        SCOPED_TRACE(label);
        EXPECT_EQ(outcome.lines, stepped.lines);
        EXPECT_EQ(outcome.tick, stepped.tick);
        EXPECT_EQ(outcome.now, stepped.now);
    }
    EXPECT_EQ(stepped.lines, (std::vector<std::string>{
                                 "12 12000000 tick",
                                 "24 24000000 tick",
                                 "27 27000000 2 breaking",
                                 "36 36000000 tick",
                                 "42 42000000 SettleWatcher: waits while a condition holds",
                                 "42 42000000 Breaker: waits 0.20 s",
                                 "44 44000000 step",
                                 "45 45000000 step",
                                 "46 46000000 step",
                                 "48 48000000 pulse",
                                 "54 54000000 1 breaking",
                                 "81 81000000 0 breaking",
                                 "84 84000000 settled",
                             }));

    // Plain polls still cost their frames; the frames in which a state poll
    // only finds that it holds (ticks 6, 18, 30, 42, 60, 66, 72, 78) are not run.
    EXPECT_EQ(runs[2].outcome.frames + 8, runs[1].outcome.frames);
}

// A loop of sleeps on the state alone keeps the loop's own times (a sleep
// after each check, not the poll period) and skips the same kind of frames.
TEST(HeadlessRunner, StateSleepsAnsweredBetweenFramesPlayExactlyAsTheLoopDoes) {
    const Outcome stepped = PlayTheSettling<Watch::Sleeps>(false);
    const struct {
        const char* label;
        Outcome outcome;
    } runs[] = {
        {"stepping, state sleeps", PlayTheSettling<Watch::StateSleeps>(false)},
        {"jumping, plain sleeps", PlayTheSettling<Watch::Sleeps>(true)},
        {"jumping, state sleeps", PlayTheSettling<Watch::StateSleeps>(true)},
    };
    for (const auto& [label, outcome] : runs) {
        SCOPED_TRACE(label);
        EXPECT_EQ(outcome.lines, stepped.lines);
        EXPECT_EQ(outcome.tick, stepped.tick);
        EXPECT_EQ(outcome.now, stepped.now);
    }
    // Woken every 9 ticks from the start, the watcher finds the board settled
    // on tick 81 itself, right after the last piece broke, where the polls
    // above find it on their period's tick 84.
    EXPECT_EQ(stepped.lines.back(), "81 81000000 settled");
    EXPECT_LT(runs[2].outcome.frames, runs[1].outcome.frames);
}

// A jump that ends on an idle tick skips that tick's frame too; a routine
// that then starts waiting for a fixed step must still begin counting from
// that tick's time, not from the last frame actually run.
TEST(HeadlessRunner, FixedStepsStartedAfterAJumpOntoAnIdleTickComeOnePerStep) {
    const Outcome stepped = PlayTheSettling<Watch::Poll>(false, 40);
    for (const auto& [label, outcome] : {std::pair{"jumping, plain polls", PlayTheSettling<Watch::Poll>(true, 40)},
                                         std::pair{"jumping, state polls", PlayTheSettling<Watch::StatePoll>(true, 40)}}) {
        SCOPED_TRACE(label);
        EXPECT_EQ(outcome.lines, stepped.lines);
        EXPECT_EQ(outcome.tick, stepped.tick);
    }
    // Steps fall every 1.2 ticks: at 40.8, 42 and 43.2.
    std::vector<std::string> steps;
    for (const std::string& line : stepped.lines)
        if (line.ends_with(" step")) steps.push_back(line);
    EXPECT_EQ(steps, (std::vector<std::string>{"41 41000000 step", "42 42000000 step", "44 44000000 step"}));
}

}  // namespace
}  // namespace crumb
