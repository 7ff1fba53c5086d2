/*
 * Checks when tweens start, end and call back, and what they leave in the transform, down to exact
 * values at the end. Most tests drive a TweenRunner by hand: they start tweens, run its phase tick
 * by tick on a simulated clock, then read positions and the list of noted calls. Sixty ticks make
 * a second, so a length of 0.2 s is 12 ticks. The later tests play the same tweens twice, once
 * stepping through the ticks and once jumping to the next due one, and demand equal results. The
 * last two do this through the real game loop, with routines that read positions and start tweens.
 */
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TweenRunner.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace crumb {
namespace {

// Compares part by part, for values on the way that carry float rounding. End values are mostly
// compared with plain equality instead, because a finished tween must land exactly.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A scene and a tween runner on a simulated clock. Frame() runs the tween
// phase of the current tick, then moves the clock one tick on.
class TweenRunnerTest : public ::testing::Test {
protected:
    // The order of these members matters: the scheduler and the runner are built on the clock, and
    // the scene on the scheduler. All of them therefore see a change made to this one object, such
    // as a reset or a new time scale.
    GameTime time;
    Scheduler scheduler{time};
    Scene scene{scheduler};
    TweenRunner tweens{time};
    std::vector<std::string> calls;

    // The object has no parent, so its local position is also its world position until a test
    // gives it one.
    GameObject* Make(const char* name, Vec3 position = {}) {
        GameObject* object = scene.CreateObject(name);
        object->transform().localPosition = position;
        return object;
    }

    // The clock moves after the tween phase, so once RunThrough(30) returns the tick is already
    // 31. Whatever a test does between frames is noted with that later tick.
    void Frame() {
        tweens.OnFrame(time.tick());
        time.Advance();
    }
    // Runs frames up to and including `tick`.
    void RunThrough(Tick tick) {
        while (time.tick() <= tick) Frame();
    }

    // A callback that writes "what@tick" into `calls`.
    Tween::Callback Note(std::string what) {
        // The tick is read when the callback runs, not when it is made. The text is copied into
        // the callback, so it may outlast the caller's string.
        return [this, what] { calls.push_back(what + "@" + std::to_string(time.tick())); };
    }
};

TEST_F(TweenRunnerTest, CallbacksComeOnTheTicksTheTimingGives) {
    struct Case {
        const char* what;
        std::function<Tween(Tween)> shape;
        std::vector<std::string> calls;
    };
    // The ticks follow from 12 per pass. A delay of 0.05 s is 3 ticks, which gives 3 and 3 + 12 =
    // 15; three loops give 36. PingPong counts the way there and the way back as two loops, so 2
    // gives 24. Start and end are each called once for the whole play, not once per loop.
    const Case cases[] = {
        {"0.2 s ends after 12 ticks", [](Tween t) { return t; }, {"start@0", "end@12"}},
        {"a delay moves both", [](Tween t) { return std::move(t).Delay(0.05f); }, {"start@3", "end@15"}},
        {"three loops", [](Tween t) { return std::move(t).Loop(LoopType::Loop, 3); }, {"start@0", "end@36"}},
        {"there and back", [](Tween t) { return std::move(t).Loop(LoopType::PingPong, 2); }, {"start@0", "end@24"}},
        {"endless never ends", [](Tween t) { return std::move(t).Loop(LoopType::PingPong); }, {"start@0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // Comes before the clock is set back, so that no tween of the last case meets a tick
        // earlier than its own start. Plain StopAll cancels and calls nothing.
        tweens.StopAll();
        time = GameTime{};
        GameObject* piece = Make("Item");
        tweens.Start(c.shape(Tween::MoveTo(piece, {1, 0, 0}, 0.2f).OnStart(Note("start")).OnComplete(Note("end"))));
        // Well past the latest expected end at 36, so a callback that came twice or too late would
        // show up in the list.
        RunThrough(60);
        EXPECT_EQ(calls, c.calls);
    }
}

// Tweens run on game time: while the game is hidden (time scale 0) they
// hold still and nothing comes due; at half speed they take twice the ticks.
TEST_F(TweenRunnerTest, TweensFollowTheTimeScale) {
    GameObject* piece = Make("Item");
    tweens.Start(Tween::MoveToLocal(piece, {0, -1, 0}, 0.2f).Ease("linear").OnComplete(Note("end")));
    RunThrough(5);
    time.SetTimeScale(0.0f);
    // RunThrough had already moved the clock from 5 to 6 at full speed, so this frame still shows
    // six of the twelve ticks, which is half the way: -0.5.
    Frame();
    const Vec3 held = piece->transform().localPosition;
    EXPECT_NEAR(held.y, -0.5f, 1e-6f);
    // With time at a standstill no future tick can be named, so a caller that jumps to the next
    // due tick must be ready for this value.
    EXPECT_EQ(tweens.NextDueTick(), kNeverTick);
    RunThrough(100);
    EXPECT_EQ(piece->transform().localPosition, held);

    time.SetTimeScale(0.5f);  // six game ticks left: twelve frames
    RunThrough(120);
    // The scale changes when the clock stands at 101 with game time still at 6 of 12. Twelve
    // frames at half speed later it is 101 + 12 = 113.
    EXPECT_EQ(calls, (std::vector<std::string>{"end@113"}));
}

TEST_F(TweenRunnerTest, ZeroLengthTweenStartsAndEndsInItsFirstFrame) {
    GameObject* piece = Make("Item");
    // Start and end fall on the same tick, so a single phase has to call OnStart, write the final
    // scale and call OnComplete, in spite of a length that no progress can be divided by.
    tweens.Start(Tween::ScaleTo(piece, {0, 0, 0}, 0.0f).OnStart(Note("start")).OnComplete(Note("end")));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"start@0", "end@0"}));
    EXPECT_EQ(piece->transform().localScale, (Vec3{0, 0, 0}));
}

// Each kind of tween, halfway through a linear second and at its end.
TEST_F(TweenRunnerTest, EachKindOfTweenMovesItsPartOfTheTransform) {
    struct Case {
        const char* what;
        // Called once the piece sits under its parent, so a maker may change the piece first and
        // then build the tween from it.
        std::function<Tween(GameObject*)> make;
        std::function<Vec3(const GameObject&)> read;
        Vec3 halfway;
        Vec3 end;
    };
    const auto position = [](const GameObject& o) { return o.transform().localPosition; };
    const auto scale = [](const GameObject& o) { return o.transform().localScale; };
    // Packs the angle into a vector so that one comparison serves every row of the table.
    const auto angle = [](const GameObject& o) { return Vec3{0, 0, o.transform().localRotationZ}; };
    // MoveTo takes world points: (12, 2) under a parent at (10, 0) is (2, 2) locally. The path
    // begins at its first point, not where the piece stands, and runs evenly by length. Its legs
    // are 2 and 1.414 long, so halfway is 1.707 along, still on the first leg, at y = 3 - 1.707 =
    // 1.293. The punches swing out by PunchCurve times the given amount and finish where they
    // began.
    const Case cases[] = {
        {"move to a world position under a parent at (10, 0)",
         [](GameObject* o) { return Tween::MoveTo(o, {12, 2, 0}, 1.0f); }, position, {1, 1, 0}, {2, 2, 0}},
        {"move to a local position", [](GameObject* o) { return Tween::MoveToLocal(o, {2, 2, 0}, 1.0f); }, position,
         {1, 1, 0}, {2, 2, 0}},
        {"move by", [](GameObject* o) { return Tween::MoveBy(o, {0, -1, 0}, 1.0f); }, position, {0, -0.5f, 0},
         {0, -1, 0}},
        {"path through world points",
         [](GameObject* o) { return Tween::MovePath(o, {{10, 3, 0}, {10, 1, 0}, {11, 0, 0}}, 1.0f); }, position,
         {0, 3 - (2 + 1.41421356f) / 2, 0}, {1, 0, 0}},
        {"scale", [](GameObject* o) { return Tween::ScaleTo(o, {0, 0, 0}, 1.0f); }, scale, {0.5f, 0.5f, 0.5f},
         {0, 0, 0}},
        {"rotate to", [](GameObject* o) { return Tween::RotateTo(o, 90.0f, 1.0f); }, angle, {0, 0, 45}, {0, 0, 90}},
        {"rotate by adds", [](GameObject* o) {
             // The turn is added to this angle: 30 + 360 = 390 halfway and 30 + 720 = 750 at the
             // end. Angles are not wrapped into one circle, or both full turns would be lost.
             o->transform().localRotationZ = 30.0f;
             return Tween::RotateBy(o, 720.0f, 1.0f);
         }, angle, {0, 0, 390}, {0, 0, 750}},
        {"punch scale springs back", [](GameObject* o) { return Tween::PunchScale(o, {0.5f, 0.5f, 0}, 1.0f); }, scale,
         {1.0f + 0.5f * PunchCurve(0.5f), 1.0f + 0.5f * PunchCurve(0.5f), 1}, {1, 1, 1}},
        {"punch position springs back", [](GameObject* o) { return Tween::PunchPosition(o, {0, 1, 0}, 1.0f); },
         position, {0, PunchCurve(0.5f), 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tweens.StopAll();
        time = GameTime{};
        GameObject* parent = Make("Board", {10, 0, 0});
        GameObject* piece = Make("Item");
        // With false the piece keeps its local position, (0, 0), and so moves to the parent's
        // place. The expected local values count from there.
        piece->SetParent(parent, false);
        // Replaces the default easing, so that tick 30 of 60 is half the way in value too.
        tweens.Start(c.make(piece).Ease("linear"));
        RunThrough(30);
        ExpectNear(c.read(*piece), c.halfway);
        RunThrough(60);
        EXPECT_EQ(c.read(*piece), c.end);  // exactly, not nearly
        // A finished tween leaves the list in the same frame that ends it.
        EXPECT_EQ(tweens.Count(), 0);
    }
}

TEST_F(TweenRunnerTest, EasingShapesTheWay) {
    GameObject* piece = Make("Item");
    // Half the time squared is a quarter of the way: 4 * 0.25 = 1.
    tweens.Start(Tween::MoveToLocal(piece, {4, 0, 0}, 1.0f).Ease("easeInQuad"));
    RunThrough(30);
    EXPECT_NEAR(piece->transform().localPosition.x, 1.0f, 1e-5f);

    GameObject* other = Make("Other");
    tweens.Start(Tween::MoveToLocal(other, {4, 0, 0}, 1.0f));  // the default eases out
    // This tween was started at tick 31, so it has run 14 of its 60 ticks. At an even pace x would
    // be about 0.93; being past the middle by now shows that the default is quick at first.
    RunThrough(45);
    EXPECT_GT(other->transform().localPosition.x, 2.0f);
}

TEST_F(TweenRunnerTest, TweenStartsFromWhereTheTargetIsAfterTheDelay) {
    GameObject* piece = Make("Item");
    tweens.Start(Tween::MoveToLocal(piece, {0, -2, 0}, 0.1f).Delay(0.1f).Ease("linear"));
    RunThrough(2);
    piece->transform().localPosition = {0, 4, 0};  // moved while the tween waits
    RunThrough(9);                                 // starts at 6, halfway at 9
    // Halfway from 4 to -2 is 1. Had the tween taken its start when it was handed to the runner,
    // it would be halfway from 0 to -2, at -1.
    ExpectNear(piece->transform().localPosition, {0, 1, 0});
}

TEST_F(TweenRunnerTest, EndlessPingPongBobsAndNeverComesDue) {
    GameObject* person = Make("Person", {0, 1, 0});
    tweens.Start(Tween::MoveBy(person, {0, 0.2f, 0}, 1.0f).Ease("linear").Loop(LoopType::PingPong));
    // One leg lasts 60 ticks, so the top is reached at 60 and the start again at 120. At 90 the
    // way back is half done, and 150 repeats what 30 showed.
    const std::vector<std::pair<Tick, float>> heights = {
        {0, 1.0f}, {30, 1.1f}, {60, 1.2f}, {90, 1.1f}, {120, 1.0f}, {150, 1.1f}};
    for (const auto& [tick, height] : heights) {
        RunThrough(tick);
        EXPECT_NEAR(person->transform().localPosition.y, height, 1e-5f) << "tick " << tick;
    }
    // Turning points do not count as due, since nothing is called there and the height follows
    // from the tick alone.
    EXPECT_EQ(tweens.NextDueTick(), kNeverTick);
}

TEST_F(TweenRunnerTest, LoopRestartsFromItsOwnStart) {
    GameObject* arrow = Make("Arrow", {0, 0, 0});
    tweens.Start(Tween::MoveBy(arrow, {0, -1, 0}, 1.5f).Ease("linear").Loop(LoopType::Loop));
    // One pass is 1.5 s, or 90 ticks, and this is the last tick before it is full.
    RunThrough(89);
    EXPECT_NEAR(arrow->transform().localPosition.y, -89.0f / 90.0f, 1e-5f);
    // Tick 90 belongs to the second pass, so the arrow is back at exactly 0. It does not rest at
    // -1, and the next pass does not go on down from there.
    RunThrough(90);
    EXPECT_EQ(arrow->transform().localPosition.y, 0.0f);
}

TEST_F(TweenRunnerTest, StoppingByIdNameTargetOrAll) {
    struct Case {
        const char* what;
        // Returns how many tweens were stopped, as the runner reports it.
        std::function<int(TweenRunner&, GameObject* a, GameObject* b)> stop;
        int stopped;
        std::vector<std::string> left;  // names of the tweens still running
    };
    const Case cases[] = {
        {"a name on one target",
         [](TweenRunner& r, GameObject* a, GameObject*) { return r.Stop(a, "HintAnimation"); }, 1,
         {"a:Fall", "b:HintAnimation"}},
        {"every tween of one target", [](TweenRunner& r, GameObject* a, GameObject*) { return r.StopAll(a); }, 2,
         {"b:HintAnimation"}},
        {"a name on every target", [](TweenRunner& r, GameObject*, GameObject*) { return r.StopNamed("HintAnimation"); },
         2, {"a:Fall"}},
        {"everything", [](TweenRunner& r, GameObject*, GameObject*) { return r.StopAll(); }, 3, {}},
        {"a name nobody has", [](TweenRunner& r, GameObject* a, GameObject*) { return r.Stop(a, "Other"); }, 0,
         {"a:HintAnimation", "a:Fall", "b:HintAnimation"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left running; otherwise StopNamed and StopAll would count
        // those tweens as well.
        tweens.StopAll();
        GameObject* a = Make("a");
        GameObject* b = Make("b");
        // Items in a braced list are made from left to right, so ids[i] belongs to labels[i]
        // below. No frame runs before the stop, so this also covers tweens that have not begun
        // yet.
        const TweenId ids[] = {
            tweens.Start(Tween::ShakeRotation(a, {0, 0, 50}, 1.0f).Name("HintAnimation")),
            tweens.Start(Tween::MoveBy(a, {0, -1, 0}, 1.0f).Name("Fall")),
            tweens.Start(Tween::ShakeRotation(b, {0, 0, 50}, 1.0f).Name("HintAnimation")),
        };
        const char* labels[] = {"a:HintAnimation", "a:Fall", "b:HintAnimation"};
        EXPECT_EQ(c.stop(tweens, a, b), c.stopped);
        std::vector<std::string> left;
        for (int i = 0; i < 3; ++i)
            if (tweens.IsRunning(ids[i])) left.push_back(labels[i]);
        EXPECT_EQ(left, c.left);
    }
}

TEST_F(TweenRunnerTest, StopCancelsWhereItIsOrCompletesToTheEnd) {
    GameObject* cancelled = Make("cancelled");
    GameObject* completed = Make("completed");
    GameObject* waiting = Make("waiting");
    tweens.Start(Tween::MoveToLocal(cancelled, {6, 0, 0}, 1.0f).Ease("linear").OnComplete(Note("cancelled")));
    tweens.Start(Tween::MoveToLocal(completed, {6, 0, 0}, 1.0f).Ease("easeOutBack").OnComplete(Note("completed")));
    tweens.Start(Tween::ScaleTo(waiting, {2, 2, 2}, 1.0f).Delay(5.0f).OnStart(Note("waiting start"))
                     .OnComplete(Note("waiting end")));
    RunThrough(30);

    // A plain stop leaves the piece where tick 30 put it: half of 6, at x = 3. Its OnComplete is
    // not called.
    EXPECT_EQ(tweens.StopAll(cancelled), 1);
    EXPECT_EQ(tweens.StopAll(completed, StopMode::Complete), 1);
    // This one is still inside its delay of 300 ticks. Completing it makes up for what was
    // skipped: OnStart runs first, then the scale is set, then OnComplete runs.
    EXPECT_EQ(tweens.StopAll(waiting, StopMode::Complete), 1);
    // Goes past tick 60, where the first two would have ended by themselves, to show that neither
    // moves nor calls again.
    RunThrough(120);

    ExpectNear(cancelled->transform().localPosition, {3, 0, 0});
    EXPECT_EQ(completed->transform().localPosition, (Vec3{6, 0, 0}));
    EXPECT_EQ(waiting->transform().localScale, (Vec3{2, 2, 2}));
    // Completing calls back at once, from within StopAll, and so with the tick that follows
    // RunThrough(30).
    EXPECT_EQ(calls, (std::vector<std::string>{"completed@31", "waiting start@31", "waiting end@31"}));
}

TEST_F(TweenRunnerTest, CompletingAnEndlessTweenEndsItsPlay) {
    GameObject* person = Make("Person");
    tweens.Start(Tween::MoveBy(person, {0, 0.2f, 0}, 1.0f).Loop(LoopType::PingPong).OnComplete(Note("end")));
    RunThrough(75);
    // Tick 75 is a quarter of the way back down. An endless tween has no last loop to finish, so
    // completing it takes the far end of its move, 0.2, and not the place it came from.
    EXPECT_EQ(tweens.StopAll(StopMode::Complete), 1);
    EXPECT_NEAR(person->transform().localPosition.y, 0.2f, 1e-6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"end@76"}));
}

TEST_F(TweenRunnerTest, DestroyedTargetIsDroppedSilently) {
    GameObject* piece = Make("Item");
    // Taken while the object is alive. After the flush the raw pointer must not be used, while the
    // handle can still be passed on and reads as empty.
    const ObjectHandle pieceHandle = piece;
    GameObject* other = Make("Other");
    tweens.Start(Tween::MoveBy(piece, {0, -1, 0}, 0.5f).OnComplete(Note("piece")));
    tweens.Start(Tween::MoveBy(other, {0, -1, 0}, 1.0f).OnComplete(Note("other")));
    RunThrough(10);

    Destroy(piece);  // gone from the next tween phase on, before the end of the frame
    // The piece's own end would have been tick 30. That the answer is already 60 shows that a
    // marked target no longer counts, even before its memory is released.
    EXPECT_EQ(tweens.NextDueTick(), 60);
    scene.FlushDestroyed();
    RunThrough(90);
    EXPECT_EQ(calls, (std::vector<std::string>{"other@60"}));

    // Start refuses a tween without a target: it returns 0 as the id and adds nothing to the list.
    EXPECT_EQ(tweens.Start(Tween::ScaleTo(pieceHandle, {}, 1.0f)), 0u);  // an empty handle by now
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenRunnerTest, CallbacksMayStartAndStopTweens) {
    GameObject* piece = Make("Item");
    GameObject* other = Make("Other");
    tweens.Start(Tween::MoveBy(other, {1, 0, 0}, 1.0f).Name("Slide").OnComplete(Note("slide")));
    tweens.Start(Tween::MoveBy(piece, {0, -1, 0}, 0.1f).OnComplete([&] {
        Note("fall")();
        // Slide stands earlier in the list than the tween whose callback is running, so the runner
        // has to cope with a removal behind its place in the walk. Slide's own note, due at tick
        // 60, must not appear.
        tweens.Stop(other, "Slide");
        // The next leg begins in the same frame, as a chained movement should.
        tweens.Start(Tween::RotateTo(piece, 0.0f, 0.2f).OnStart(Note("turn start")).OnComplete(Note("turn end")));
    }));
    RunThrough(60);
    // The fall takes 6 ticks. The turn begins on that same tick and lasts 12, so it ends at 6 + 12
    // = 18.
    EXPECT_EQ(calls, (std::vector<std::string>{"fall@6", "turn start@6", "turn end@18"}));
}

// Callbacks that start many tweens grow the runner's list while it is being
// walked; the sanitizer build catches any reference kept across them.
TEST_F(TweenRunnerTest, CallbacksThatStartManyTweensLeaveTheWalkIntact) {
    GameObject* piece = Make("Item");
    int started = 0;
    // Moving by nothing keeps the piece in place, so these tweens lengthen the list without
    // disturbing what is checked at the end.
    const auto burst = [&] {
        for (int n = 0; n < 64; ++n)
            tweens.Start(Tween::MoveBy(piece, {0, 0, 0}, 0.1f).OnStart([&started] { ++started; }));
    };
    // The setter is called again on later frames; the flag limits it to one burst.
    bool fed = false;
    tweens.Start(Tween::Value(0.0f, 1.0f, 0.1f, [&](float) {
        if (!fed) burst();
        fed = true;
    }));
    // A length of zero brings OnStart and OnComplete into one frame, so the list grows twice more
    // while this very tween is being handled.
    tweens.Start(Tween::ScaleTo(piece, {2, 2, 2}, 0.0f).OnStart(burst).OnComplete(burst));
    Frame();
    // One burst comes from the setter, one from OnStart and one from OnComplete.
    EXPECT_EQ(started, 3 * 64);  // all of them began in the frame that made them
    // The bursts last 6 ticks, so by tick 20 the list must be empty again.
    RunThrough(20);
    EXPECT_EQ(tweens.Count(), 0);
    EXPECT_EQ(piece->transform().localScale, (Vec3{2, 2, 2}));
}

TEST_F(TweenRunnerTest, ShakeDiesAwayToItsStartWithoutTouchingTheGameRandom) {
    GameObject* piece = Make("Item", {1, 2, 0});
    piece->transform().localRotationZ = 10.0f;
    // A copy of the generator's state, not a reference, so it stays as it was before the shakes.
    const Random before = GameRandom();
    tweens.Start(Tween::ShakeRotation(piece, {0, 0, 50}, 1.0f).Ease("easeOutBack"));
    tweens.Start(Tween::ShakePosition(piece, {0.1f, 0.1f, 0}, 1.0f));

    float widest = 0.0f;
    std::vector<float> angles;
    // Ticks 0 to 59 are the shake itself. Tick 60, run after the loop, is the end that must put
    // the start values back.
    for (Tick tick = 0; tick < 60; ++tick) {
        Frame();
        const float swing = piece->transform().localRotationZ - 10.0f;
        angles.push_back(swing);
        widest = std::max(widest, std::abs(swing));
        // easeOutBack runs about a tenth past its end value, so the swing may pass 50 a little;
        // the bound is 55.5. The position shake has the default easing and is held to its plain
        // strength of 0.1.
        EXPECT_LE(std::abs(swing), 50.0f * 1.11f);
        EXPECT_LE(std::abs(piece->transform().localPosition.x - 1.0f), 0.1f);
    }
    Frame();
    // Without a lower limit, a shake that hardly moved would pass as well.
    EXPECT_GT(widest, 20.0f);
    EXPECT_EQ(piece->transform().localRotationZ, 10.0f);
    EXPECT_EQ(piece->transform().localPosition, (Vec3{1, 2, 0}));

    Random after = GameRandom();
    Random expected = before;
    // Both are copies, so drawing from them leaves the game's generator alone. Equal next numbers
    // mean that the shakes took none from it, and so cannot change what the game draws later.
    EXPECT_EQ(after.Engine()(), expected.Engine()());
}

TEST_F(TweenRunnerTest, ValueTweenFeedsItsNumberAndDiesWithItsOwner) {
    // Outside the range the tweens produce, so a setter that was not called would be noticed.
    float opacity = -1.0f;
    float volume = -1.0f;
    GameObject* background = Make("PopupBackground");
    // The object given last is the owner: nothing of it is moved, but the tween lives no longer
    // than it does. At tick 12 of 24 the value is 0.5.
    tweens.Start(Tween::Value(0.0f, 1.0f, 0.4f, [&](float v) { opacity = v; }, background).Ease("linear"));
    tweens.Start(Tween::Value(1.0f, 0.0f, 1.0f, [&](float v) { volume = v; }).Ease("linear"));
    RunThrough(12);
    EXPECT_NEAR(opacity, 0.5f, 1e-6f);

    Destroy(background);
    scene.FlushDestroyed();
    RunThrough(60);
    EXPECT_NEAR(opacity, 0.5f, 1e-6f);  // stopped with its owner
    EXPECT_EQ(volume, 0.0f);            // an ownerless value runs to its end
}

// The point of computing from the tick: a runner that only looks at the
// ticks where something starts or ends leaves everything exactly as one that
// looks at every tick, callbacks on the same ticks.
TEST_F(TweenRunnerTest, JumpingOverTicksEndsExactlyAsSteppingDoes) {
    struct Run {
        std::vector<std::string> calls;
        std::vector<Transform> transforms;
        int framesRun = 0;
    };
    // Builds its own clock, scene and runner, so the two plays share nothing and differ just in
    // how the clock is moved.
    const auto play = [](bool jump) {
        GameTime time;
        Scheduler scheduler(time);
        Scene scene(scheduler);
        TweenRunner tweens(time);
        Run run;
        std::vector<GameObject*> objects;
        for (int i = 0; i < 6; ++i) objects.push_back(scene.CreateObject("o" + std::to_string(i)));
        const auto note = [&](std::string what) {
            return [&run, &time, what] { run.calls.push_back(what + "@" + std::to_string(time.tick())); };
        };
        // Starts a second tween from a callback, which must begin on the right tick in both plays:
        // 21 ticks for the move, then 42 for the path, so it ends at 63.
        tweens.Start(Tween::MoveTo(objects[0], {3, -2, 0}, 0.35f).Ease("easeOutBack").OnComplete([&] {
            note("moved")();
            tweens.Start(Tween::MovePath(objects[0], {{3, -2, 0}, {3, -5, 0}, {4, -6, 0}}, 0.7f).OnComplete(note("path")));
        }));
        tweens.Start(Tween::ScaleTo(objects[1], {0, 0, 0}, 0.3f).Delay(0.45f).OnStart(note("shrink")).OnComplete(note("shrunk")));
        tweens.Start(Tween::RotateBy(objects[2], 1800.0f, 2.7f).OnComplete(note("spun")));
        tweens.Start(Tween::ShakeRotation(objects[3], {0, 0, 50}, 1.0f).Ease("easeOutBack").Loop(LoopType::Loop, 2)
                         .OnComplete(note("shook")));
        tweens.Start(Tween::PunchScale(objects[4], {0.5f, 0.5f, 0}, 2.0f).OnComplete(note("punched")));
        // Gives the jumping play nothing to stop for, so its place at the last tick has to come
        // straight from the tick.
        tweens.Start(Tween::MoveBy(objects[5], {0, 0.2f, 0}, 1.0f).Loop(LoopType::PingPong).Ease("spring"));

        const Tick last = 250;  // the endless bob is mid-swing here
        while (time.tick() <= last) {
            tweens.OnFrame(time.tick());
            ++run.framesRun;
            // Leaves before the clock moves again, so both plays end having handled the same last
            // tick.
            if (time.tick() == last) break;
            // NextDueTick must lie beyond the current tick, or the jumping play would stay where
            // it is. The min is needed once just the endless bob is left: nothing is due then, and
            // the clock must not run past the end.
            const Tick next = jump ? std::min(tweens.NextDueTick(), last) : time.tick() + 1;
            time.Skip(next - time.tick());
        }
        // Copied out, because the scene and its objects are gone when the lambda returns.
        for (GameObject* object : objects) run.transforms.push_back(object->transform());
        return run;
    };

    const Run stepped = play(false);
    const Run jumped = play(true);
    EXPECT_EQ(jumped.calls, stepped.calls);
    ASSERT_EQ(jumped.transforms.size(), stepped.transforms.size());
    for (std::size_t i = 0; i < stepped.transforms.size(); ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        // Plain equality is meant here. Adding up small steps would leave different rounding in
        // the two plays.
        EXPECT_EQ(jumped.transforms[i].localPosition, stepped.transforms[i].localPosition);
        EXPECT_EQ(jumped.transforms[i].localRotationZ, stepped.transforms[i].localRotationZ);
        EXPECT_EQ(jumped.transforms[i].localScale, stepped.transforms[i].localScale);
    }
    // moved, path, shrink, shrunk, spun, shook and punched. This guards against two plays that
    // agree because little was called in either.
    EXPECT_EQ(stepped.calls.size(), 7u);
    // Stepping takes 251 frames, for ticks 0 to 250, so the jumping play may use 25 at most.
    // Without this check a runner that stepped in both plays would pass.
    EXPECT_LT(jumped.framesRun * 10, stepped.framesRun);
}

// Through the real frame loop: a routine that wakes while a tween is under
// way reads the position stepping would show, also when the runner jumped
// over the ticks before it.
Routine WatchHeight(ObjectHandle piece, const GameTime* time, std::vector<std::string>* readings) {
    // Wakes every 15 ticks, from 15 to 180, so the callers must run for at least 3 seconds to get
    // all twelve readings.
    for (int i = 0; i < 12; ++i) {
        co_await WaitSeconds(0.25f);
        // The object may have been destroyed during the wait, so the handle is asked again after
        // each one.
        if (!piece) co_return;
        // The height becomes text with six decimals, so the two plays are compared to that
        // precision. The tick in front shows a routine that woke at the wrong time.
        readings->push_back(std::to_string(time->tick()) + ":" + std::to_string(piece->transform().localPosition.y));
    }
}

// Adds nothing to Component; it is there so that a routine has something to run on.
class Watcher : public Component {};

TEST(TweenRunnerInGame, RoutinesReadTheSameTweenedPositionsSteppedOrJumped) {
    const auto play = [](bool jump) {
        HeadlessBackend backend;
        Game game(backend);
        game.SetDrawing(false);
        // A runner of the test's own, which takes part in the frame loop once it is attached. The
        // test further down uses the one the game brings along.
        TweenRunner tweens(game.time());
        tweens.AttachTo(game);
        HeadlessRunner runner(game, jump);

        GameObject* piece = game.scene().CreateObject("Item");
        GameObject* watcher = game.scene().CreateObject("Watcher");
        std::vector<std::string> readings;
        watcher->AddComponent<Watcher>()->StartRoutine(WatchHeight(piece, &game.time(), &readings));
        // The first move lasts 78 ticks and the second 54, so they end at 132 and most readings
        // fall inside a tween. The jumping loop must therefore bring the tweens up to the current
        // tick before it wakes the routine.
        tweens.Start(Tween::MoveBy(piece, {0, -3, 0}, 1.3f).Ease("easeInOutSine").OnComplete([&tweens, piece] {
            tweens.Start(Tween::MoveBy(piece, {0, 1, 0}, 0.9f).Ease("easeOutBounce"));
        }));
        runner.RunFor(3.5);
        return std::make_pair(readings, runner.framesRun());
    };
    const auto [stepped, steppedFrames] = play(false);
    const auto [jumped, jumpedFrames] = play(true);
    EXPECT_EQ(jumped, stepped);
    // Equal lists prove little if both are short, so the number of readings is checked too.
    EXPECT_EQ(stepped.size(), 12u);
    EXPECT_LT(jumpedFrames * 5, steppedFrames);
}

// A runner with nothing to do is passed over by the frame loop; a tween
// started by a routine after a quiet stretch, or between frames, must still
// begin and end on the ticks stepping gives.
Routine StartAfter(float seconds, TweenRunner* tweens, ObjectHandle piece, std::vector<std::string>* calls,
                   const GameTime* time) {
    co_await WaitSeconds(seconds);
    const auto note = [calls, time](const char* what) {
        return [calls, time, what] { calls->push_back(std::string(what) + "@" + std::to_string(time->tick())); };
    };
    // Captures by copy because the routine ends right after this call, long before the callbacks
    // run. References to its parameters or to note would no longer be valid by then.
    tweens->Start(Tween::MoveBy(piece, {0, -2, 0}, 0.5f).Ease("easeInOutSine").OnComplete([=] {
        note("moved")();
        tweens->Start(Tween::MoveBy(piece, {0, 1, 0}, 0.25f).OnComplete(note("back")));
    }));
}

TEST(TweenRunnerInGame, TweensStartedAfterAQuietStretchPlayAsStepped) {
    const auto play = [](bool jump) {
        HeadlessBackend backend;
        Game game(backend);
        game.SetDrawing(false);
        HeadlessRunner runner(game, jump);
        // The game's own runner needs no AttachTo here. It has nothing to do until the routine
        // wakes at tick 60.
        TweenRunner& tweens = game.tweens();
        GameObject* piece = game.scene().CreateObject("Item");
        auto* watcher = game.scene().CreateObject("Watcher")->AddComponent<Watcher>();
        std::vector<std::string> readings, calls;
        watcher->StartRoutine(WatchHeight(piece, &game.time(), &readings));
        watcher->StartRoutine(StartAfter(1.0f, &tweens, piece, &calls, &game.time()));
        // Stops at tick 120, after the routine's tweens are done, so the next tween is started
        // between two frames.
        runner.RunFor(2.0);
        tweens.Start(Tween::MoveBy(piece, {0, 4, 0}, 0.2f)
                         .OnStart([&] { calls.push_back("again@" + std::to_string(game.time().tick())); })
                         .OnComplete([&] { calls.push_back("up@" + std::to_string(game.time().tick())); }));
        runner.RunFor(1.5);
        return std::make_tuple(readings, calls, piece->transform().localPosition);
    };
    const auto stepped = play(false);
    const auto jumped = play(true);
    EXPECT_EQ(jumped, stepped);
    // The routine wakes at 60, and 30 ticks later comes 90, then 15 more make 105. The last tween
    // counts from tick 120, where it was started, though OnStart is called in the next frame, at
    // 121; its 12 ticks therefore end at 132.
    EXPECT_EQ(std::get<1>(stepped), (std::vector<std::string>{"moved@90", "back@105", "again@121", "up@132"}));
    // The three moves add up: -2 + 1 + 4 = 3.
    EXPECT_EQ(std::get<2>(stepped), (Vec3{0, 3, 0}));
}

}  // namespace
}  // namespace crumb
