/*
 * Pins down the order in which the game walks its frame systems, and when it skips them. Scripted
 * systems append their letter to one shared string, so a frame reads as a word such as "abced",
 * and a one-time action changes the registrations or quiet flags in the middle of a walk. KeptDue
 * systems instead let the game read their due tick, and are checked by the ticks they ran on. The
 * last test asks the same of HeadlessRunner, stepping against jumping. Systems must be removed
 * from the game before they die, which each test sees to.
 */
#include "engine/FrameSystem.h"
#include "engine/headless/HeadlessRunner.h"
#include "tests/engine/SceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace crumb {
namespace {

using testing_support::TestGame;

// Logs each frame it runs in; on its first frame it may do one thing more.
class Scripted : public FrameSystem {
public:
    Scripted(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
    void OnFrame(Tick) override {
        *log_ += name_;
        // The action is taken out before it is called, so it acts in one frame only. The name is
        // logged first, so a system that removes or quietens itself still shows up in that frame.
        if (auto then = std::exchange(then_, {})) then();
    }
    // Does not keep the system from running under Frame(): without a kept due tick the walk calls
    // OnFrame every frame, whatever is answered here.
    Tick NextDueTick() override { return kNeverTick; }
    void OnFirstFrame(std::function<void()> then) { then_ = std::move(then); }
    using FrameSystem::SetQuiet;

private:
    std::string name_;
    std::string* log_;
    std::function<void()> then_;
};

struct Systems {
    // Order matters: log and game come before the systems that point to the log, and are destroyed
    // after them.
    std::string log;
    TestGame game;
    Scripted a{"a", &log}, b{"b", &log}, c{"c", &log}, d{"d", &log}, e{"e", &log}, n{"n", &log};
    void Add(Scripted& system, FramePhase phase) { game.game.AddSystem(system, phase); }
    // a in the input phase, b c e in the tweens phase, d late.
    void AddUsual() {
        Add(a, FramePhase::Input);
        Add(b, FramePhase::Tweens);
        Add(c, FramePhase::Tweens);
        Add(e, FramePhase::Tweens);
        Add(d, FramePhase::Late);
    }
    // The body runs while all members are still alive, so the game lets go of the systems before
    // they are destroyed. It also removes systems that a case never registered or has already
    // removed, such as n in most cases.
    ~Systems() {
        for (Scripted* system : {&a, &b, &c, &d, &e, &n}) game.game.RemoveSystem(*system);
    }
};

TEST(GameSystems, RunByPhaseInRegistrationOrderAndChangesMidFrameTakeEffectByPlace) {
    struct Case {
        const char* what;
        std::function<void(Systems&)> setUp;
        const char* twoFrames;  // the systems run in frame 1, '|', frame 2
    };
    const Case cases[] = {
        {"phases in frame order whatever the registration order",
         [](Systems& s) {
             s.Add(s.d, FramePhase::Late);
             s.Add(s.c, FramePhase::Tweens);
             s.Add(s.a, FramePhase::Input);
             s.Add(s.b, FramePhase::Tweens);
         },
         "acbd|acbd"},
        {"registering again moves it to the end of its phase",
         [](Systems& s) {
             s.AddUsual();
             // b was first of b c e; registering it again does not duplicate it but puts it behind
             // e.
             s.Add(s.b, FramePhase::Tweens);
         },
         "acebd|acebd"},
        {"registering again in another phase leaves the first",
         [](Systems& s) {
             s.AddUsual();
             s.Add(s.b, FramePhase::Late);
         },
         "acedb|acedb"},
        {"joining the phase being walked runs at its end",
         [](Systems& s) {
             s.AddUsual();
             s.b.OnFirstFrame([&s] { s.Add(s.n, FramePhase::Tweens); });
         },
         "abcend|abcend"},
        {"joining a phase already past runs from the next frame",
         [](Systems& s) {
             s.AddUsual();
             s.b.OnFirstFrame([&s] { s.Add(s.n, FramePhase::Input); });
         },
         "abced|anbced"},
        {"joining a phase still to come runs this frame",
         [](Systems& s) {
             s.AddUsual();
             s.b.OnFirstFrame([&s] { s.Add(s.n, FramePhase::Late); });
         },
         "abcedn|abcedn"},
        {"a later one removed mid-walk does not run",
         [](Systems& s) {
             s.AddUsual();
             // c leaves place 1 and e moves up into it. The walk, having just run place 0, goes on
             // at 1 and finds e, so nobody is missed.
             s.b.OnFirstFrame([&s] { s.game.game.RemoveSystem(s.c); });
         },
         "abed|abed"},
        // The walk goes on from the next place, so the system that moves up
        // into the place just run is passed over for that frame.
        {"an earlier one removed mid-walk: the walk goes on by place",
         [](Systems& s) {
             s.AddUsual();
             // c runs at place 1. Removing b shifts c to 0 and e to 1, the walk goes on at 2, and
             // e misses frame 1 but is back in frame 2.
             s.c.OnFirstFrame([&s] { s.game.game.RemoveSystem(s.b); });
         },
         "abcd|aced"},
        {"one of another phase removed mid-walk leaves this phase's places alone",
         [](Systems& s) {
             s.AddUsual();
             s.c.OnFirstFrame([&s] { s.game.game.RemoveSystem(s.a); });
         },
         "abced|bced"},
        // A removal moves the places of the quiet systems as well.
        {"one removing itself passes over the next place, quiet or not",
         [](Systems& s) {
             s.AddUsual();
             s.c.SetQuiet(true);
             // b leaves place 0, so the quiet c moves there and e to 1, where the walk goes on.
             // Were quiet systems not counted as places, e would be the one passed over.
             s.b.OnFirstFrame([&s] { s.game.game.RemoveSystem(s.b); });
         },
         "abed|aed"},
        {"quiet ones are passed over, also when quiet before they registered",
         [](Systems& s) {
             // Set before registration on purpose: AddSystem has to take over a flag that is
             // already there, not only later changes to it.
             s.c.SetQuiet(true);
             s.AddUsual();
             s.a.SetQuiet(true);
         },
         "bed|bed"},
        {"a later one woken mid-walk runs this frame",
         [](Systems& s) {
             s.AddUsual();
             s.e.SetQuiet(true);
             s.b.OnFirstFrame([&s] { s.e.SetQuiet(false); });
         },
         "abced|abced"},
        {"an earlier one woken mid-walk runs from the next frame",
         [](Systems& s) {
             s.AddUsual();
             s.b.SetQuiet(true);
             // b's place lies behind the walk by the time e wakes it, so it is missing from frame
             // 1 and runs in its old place in frame 2.
             s.e.OnFirstFrame([&s] { s.b.SetQuiet(false); });
         },
         "aced|abced"},
        {"one woken in a phase still to come runs this frame, one already past the next",
         [](Systems& s) {
             s.AddUsual();
             s.a.SetQuiet(true);
             s.d.SetQuiet(true);
             s.c.OnFirstFrame([&s] {
                 s.a.SetQuiet(false);
                 s.d.SetQuiet(false);
             });
         },
         "bced|abced"},
        {"quietened mid-walk: a later one does not run, the one running stops after",
         [](Systems& s) {
             s.AddUsual();
             s.b.OnFirstFrame([&s] {
                 s.b.SetQuiet(true);
                 s.e.SetQuiet(true);
             });
         },
         "abcd|acd"},
    };
    for (const Case& c : cases) {
        Systems s;
        c.setUp(s);
        s.game.game.Frame();
        s.log += '|';
        s.game.game.Frame();
        EXPECT_EQ(s.log, c.twoFrames) << c.what;
    }
}


// Keeps its next due tick where the game reads it, as the board's touch
// system does; on a tick it is due it moves the tick on by `every`, or to
// never. Logs the ticks its OnFrame ran on.
class KeptDue : public FrameSystem {
public:
    // Hands the game due_ itself, so a later change through Due() is seen on the next visit
    // without any further call.
    KeptDue(Tick due, Tick every) : due_(due), every_(every) { KeepDueTickAt(due_); }
    void OnFrame(Tick tick) override {
        ran.push_back(tick);
        // At or past, not equal: when a later phase sets the due tick to 1 after the walk has gone
        // by, the system first runs on tick 2. With due 3 and every 2 it runs on 3 and 5, and the
        // next, 7, lies beyond the six frames.
        if (tick >= due_) due_ = every_ > 0 ? tick + every_ : kNeverTick;
    }
    Tick NextDueTick() override { return due_; }
    void Due(Tick due) { due_ = due; }
    using FrameSystem::SetQuiet;
    std::vector<Tick> ran;

private:
    Tick due_;
    Tick every_;
};

TEST(GameSystems, OneThatKeepsItsDueTickRunsOnlyWhenDueYetEveryFrameComesToIt) {
    struct Case {
        const char* what;
        Tick due;
        Tick every;
        std::function<void(Systems&, KeptDue&)> setUp;
        std::vector<Tick> ran;  // over frames 1 to 6
        // The last tick on which the walk came to the system, whether or not OnFrame was called.
        // One that is never due still shows 6, a quiet one stays at -1.
        Tick walked;            // after them
    };
    const Case cases[] = {
        {"due later: passed over until then", 3, 2, {}, {3, 5}, 6},
        {"due on the first frame", 1, 0, {}, {1}, 6},
        {"never due: never runs", kNeverTick, 0, {}, {}, 6},
        {"made due now by an earlier system of its phase runs this frame", kNeverTick, 0,
         [](Systems& s, KeptDue& kept) { s.a.OnFirstFrame([&s, &kept] { kept.Due(s.game.tick()); }); }, {1}, 6},
        {"made due now by a later phase waits for the next frame's walk", kNeverTick, 0,
         [](Systems& s, KeptDue& kept) { s.d.OnFirstFrame([&s, &kept] { kept.Due(s.game.tick()); }); }, {2}, 6},
        {"a quiet one is not come to at all", 1, 1, [](Systems&, KeptDue& kept) { kept.SetQuiet(true); }, {}, -1},
    };
    for (const Case& c : cases) {
        Systems s;
        KeptDue kept(c.due, c.every);
        // a stands before the kept system in the same phase and d in a later one, so a can make it
        // due in time for this frame and d cannot.
        s.Add(s.a, FramePhase::Tweens);
        s.game.game.AddSystem(kept, FramePhase::Tweens);
        s.Add(s.d, FramePhase::Late);
        // Some cases leave the function empty, and calling an empty std::function throws.
        if (c.setUp) c.setUp(s, kept);
        s.game.Frames(6);
        EXPECT_EQ(kept.ran, c.ran) << c.what;
        EXPECT_EQ(kept.walkedTick(), c.walked) << c.what;
        // Six times "ad": the neighbours run every frame, whatever becomes of the system between
        // them.
        EXPECT_EQ(s.log, "adadadadadad") << c.what;
        // kept was declared after s and dies first, so the destructor of Systems would come too
        // late to unregister it.
        s.game.game.RemoveSystem(kept);
    }
}

// The runner's question reads the kept tick: jumping lands on the due ticks
// alone and runs the system on the same ticks as stepping every tick.
TEST(GameSystems, TheRunnerJumpsToAKeptDueTick) {
    auto play = [](bool jump) {
        TestGame game;
        KeptDue kept(40, 25);
        game.game.AddSystem(kept, FramePhase::Input);
        HeadlessRunner runner(game.game, jump);
        runner.RunTicks(100);
        game.game.RemoveSystem(kept);
        // Copies the ticks out before the locals go.
        return std::pair{kept.ran, runner.framesRun()};
    };
    const auto [stepped, steppedFrames] = play(false);
    const auto [jumped, jumpedFrames] = play(true);
    EXPECT_EQ(jumped, (std::vector<Tick>{40, 65, 90}));
    EXPECT_EQ(stepped, jumped);
    EXPECT_EQ(steppedFrames, 100);
    // One frame for each due tick. The next would be 115, so ticks 91 to 100 pass without a frame
    // although the run ends on 100.
    EXPECT_EQ(jumpedFrames, 3);
}

}  // namespace
}  // namespace crumb
