/*
 * Carries started tweens from their delay to completion. Start queues an entry; on each frame the
 * runner captures the starting values once the delay is over, applies the value for the current
 * time and completes entries whose time is up. The Stop functions share one walk that either flags
 * entries or finishes them at once. Callbacks may start or stop tweens in the middle of a walk, so
 * entries are only flagged there, the outermost Pass erases them, and code that has called out
 * finds its entry again by index.
 */
#include "engine/TweenRunner.h"

#include "engine/Game.h"
#include "engine/GameObject.h"

#include <algorithm>
#include <utility>

namespace crumb {

// Marks a walk over the list; the last walk to end erases finished tweens.
class TweenRunner::Pass {
public:
    // A count and not a flag, because walks nest: a callback that stops a tween during OnFrame
    // takes `walks_` through 1, 2, 1, 0. Erasing only at 0 keeps the indices of the outer walk
    // valid.
    explicit Pass(TweenRunner& runner) : runner_(runner) { ++runner_.walks_; }
    ~Pass() {
        if (--runner_.walks_ == 0) {
            std::erase_if(runner_.tweens_, [](const Running& r) { return r.done; });
            // Must follow the erasing, since finished entries still in the list would make it look
            // busy.
            runner_.QuietWhenEmpty();
        }
    }
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

private:
    TweenRunner& runner_;
};

namespace {

// The exact end values at the ends, whatever the rounding of a + (b - a) * t.
Vec3 Between(Vec3 a, Vec3 b, float eased) {
    if (eased == 0.0f) return a;
    if (eased == 1.0f) return b;
    return Lerp(a, b, eased);
}

// Easings that overshoot go past the ends: from 10 to 20 at 1.1 gives 21.
float Between(float a, float b, float eased) {
    if (eased == 0.0f) return a;
    if (eased == 1.0f) return b;
    return a + (b - a) * eased;
}

Vec3 Times(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// A finite timing is asked for its share at its own end, as its plays and loop type may decide
// where it stops. An endless one has no last play and counts as reaching its goal.
float FinalShare(const TweenTiming& timing) { return timing.Endless() ? 1.0f : timing.Share(timing.End()); }

}  // namespace

TweenRunner::TweenRunner(const GameTime& time) : time_(time) { QuietWhenEmpty(); }

TweenRunner::~TweenRunner() {
    // Both systems live inside this object, so the game has to let go of them before they die. The
    // game must therefore still exist here.
    if (game_) {
        game_->RemoveSystem(*this);
        game_->RemoveSystem(catchUp_);
    }
}

void TweenRunner::AttachTo(Game& game) {
    if (game_) {
        game_->RemoveSystem(*this);
        game_->RemoveSystem(catchUp_);
    }
    game_ = &game;
    // The catch-up has to run before OnFrame within a frame: once OnFrame has set `lastFrame_` to
    // the current tick, the gap it looks for is gone.
    game.AddSystem(catchUp_, FramePhase::Input);
    game.AddSystem(*this, FramePhase::Tweens);
}

// Notices skipped frames and brings values to where they stood one tick ago. With `lastFrame_` 10,
// tick 15 settles to the time of tick 14, while tick 11 has no gap and does nothing.
void TweenRunner::CatchUp::OnFrame(Tick tick) {
    if (runner_.lastFrame_ >= 0 && tick - 1 > runner_.lastFrame_)
        runner_.Settle(runner_.time_.now() - runner_.time_.unitsPerTick());
}

// Returns 0, and queues nothing, when the target is gone or being destroyed. The target is not
// moved yet; its starting values are read when the delay is over.
TweenId TweenRunner::Start(Tween tween) {
    if (!tween.ownerless_) {
        const GameObject* target = tween.target_.Get();
        if (!target || target->destroying()) return 0;
    }
    Running& running = tweens_.emplace_back(Running{++lastId_, std::move(tween), {}, {}});
    QuietWhenEmpty();
    Tween& t = running.tween;
    // The delay becomes part of the start time: at time 100 a delay of 50 units gives a start of
    // 150.
    running.timing = TweenTiming{time_.now() + t.delay_, t.duration_, t.plays_, t.loop_};
    if (t.kind_ == TweenKind::MovePath || t.kind_ == TweenKind::MovePathLocal)
        running.path = TweenPath(std::move(t.points_));
    return lastId_;
}

void TweenRunner::OnFrame(Tick tick) {
    // Recorded even when the list is empty, so that the catch-up does not later take this frame
    // for a skipped one.
    lastFrame_ = tick;
    if (tweens_.empty()) return;
    Pass pass(*this);
    const GameUnits now = time_.now();
    // Tweens started by callbacks during the walk join it at the end, so a
    // completion that starts the next tween has it begin in the same frame.
    for (std::size_t i = 0; i < tweens_.size(); ++i) Advance(i, now);
}

// One frame of one tween. The inner block ends the life of its reference because Begin runs a
// callback that may start tweens and so move the entries; after it the entry is looked up by
// index.
void TweenRunner::Advance(std::size_t index, GameUnits now) {
    {
        Running& running = tweens_[index];
        if (running.done) return;
        if (TargetGone(running)) {
            running.done = true;
            return;
        }
        if (now < running.timing.start) return;
        if (!running.started) Begin(index);
    }
    // The start callback may have stopped this tween or destroyed its target.
    if (tweens_[index].done || TargetGone(tweens_[index])) return;
    // Applied before the end is checked, so the final value is in place when the completion
    // callback runs.
    Apply(index, tweens_[index].timing.Share(now), now);
    if (!tweens_[index].done && tweens_[index].timing.Finished(now)) Complete(index);
}

void TweenRunner::Begin(std::size_t index) {
    Running& running = tweens_[index];
    // Set before the callback, so a start callback that stops its own tween with completion does
    // not begin it a second time.
    running.started = true;
    Capture(running);
    // Moved into a local, so the function being run does not sit in a list that it may itself
    // change.
    if (auto onStart = std::move(running.tween.onStart_)) onStart();
}

void TweenRunner::Complete(std::size_t index) {
    Running& running = tweens_[index];
    // Flagged first: inside its own completion callback the tween no longer counts as running and
    // cannot be completed again.
    running.done = true;
    if (auto onComplete = std::move(running.tween.onComplete_)) onComplete();
}

// Stopping with completion: the tween ends as if its time were up, its start
// callback first if its delay had not yet run out.
void TweenRunner::Finish(std::size_t index) {
    {
        Running& running = tweens_[index];
        if (running.done) return;
        if (TargetGone(running)) {
            running.done = true;
            return;
        }
        if (!running.started) Begin(index);
    }
    if (tweens_[index].done || TargetGone(tweens_[index])) return;
    const TweenTiming& timing = tweens_[index].timing;
    Apply(index, FinalShare(timing), timing.End());
    if (!tweens_[index].done) Complete(index);
}

void TweenRunner::QuietWhenEmpty() {
    SetQuiet(tweens_.empty());
    catchUp_.SetQuiet(tweens_.empty());
}

// An object being destroyed already counts as gone. Such a tween ends without its completion
// callback.
bool TweenRunner::TargetGone(const Running& running) const {
    if (running.tween.ownerless_) return false;
    const GameObject* target = running.tween.target_.Get();
    return !target || target->destroying();
}

// Fixes both ends of the movement once, so later plays of a loop repeat the same span instead of
// starting from wherever the target is then.
void TweenRunner::Capture(Running& running) const {
    const Tween& t = running.tween;
    GameObject* target = t.target_.Get();
    // A Value without an owner leaves here; it carries its own start in `from_`.
    if (!target) return;
    Transform& local = target->transform();
    switch (t.kind_) {
        case TweenKind::MoveTo:
            running.from = target->WorldPosition();
            running.to = t.goal_;
            break;
        case TweenKind::MoveToLocal:
            running.from = local.localPosition;
            running.to = t.goal_;
            break;
        case TweenKind::MoveBy:
            running.from = local.localPosition;
            running.to = local.localPosition + t.goal_;
            break;
        case TweenKind::ScaleTo:
            running.from = local.localScale;
            running.to = t.goal_;
            break;
        case TweenKind::RotateTo:
            running.fromAngle = local.localRotationZ;
            // Angles are plain numbers and take no shortest way: from 350 to 10 turns back by 340
            // degrees.
            running.toAngle = t.goalNumber_;
            break;
        case TweenKind::RotateBy:
            running.fromAngle = local.localRotationZ;
            running.toAngle = local.localRotationZ + t.goalNumber_;
            break;
        case TweenKind::ShakePosition:
        case TweenKind::PunchPosition:
            // Shakes and punches need only the resting value, which they swing around and return
            // to.
            running.from = local.localPosition;
            break;
        case TweenKind::ShakeRotation:
            running.fromAngle = local.localRotationZ;
            break;
        case TweenKind::PunchScale:
            running.from = local.localScale;
            break;
        case TweenKind::MovePath:
        case TweenKind::MovePathLocal:
        case TweenKind::Value:
            break;
    }
}

void TweenRunner::Apply(std::size_t index, float share, GameUnits now) {
    Running& running = tweens_[index];
    Tween& t = running.tween;
    const float eased = t.ease_(share);
    if (t.kind_ == TweenKind::Value) {
        // Held outside the list while it runs, which the callback may move.
        auto apply = std::move(t.apply_);
        if (apply) apply(Between(t.from_, t.goalNumber_, eased));
        // Put back for the next frame through the index, as `running` and `t` may no longer be
        // valid. The entry itself is still there because callers hold a Pass.
        tweens_[index].tween.apply_ = std::move(apply);
        return;
    }
    GameObject* target = t.target_.Get();
    if (!target) return;
    Transform& local = target->transform();
    // Shakes take a new jitter every tick and die away as the easing nears 1.
    const float fade = 1.0f - eased;
    const auto jitter = [&] {
        const GameUnits elapsed = std::max<GameUnits>(now - running.timing.start, 0);
        // The tick is counted from the tween's start, so applying twice within one tick gives the
        // same jitter. Seeding with the id lets shakes that start together differ.
        return ShakePattern(running.id, elapsed / kUnitsPerTick);
    };
    switch (t.kind_) {
        case TweenKind::MoveTo:
            target->SetWorldPosition(Between(running.from, running.to, eased));
            break;
        case TweenKind::MoveToLocal:
        case TweenKind::MoveBy:
            local.localPosition = Between(running.from, running.to, eased);
            break;
        case TweenKind::MovePath:
            // An empty path yields the zero point, so without this test the target would jump to
            // the origin.
            if (!running.path.Empty()) target->SetWorldPosition(running.path.At(eased));
            break;
        case TweenKind::MovePathLocal:
            if (!running.path.Empty()) local.localPosition = running.path.At(eased);
            break;
        case TweenKind::ScaleTo:
            local.localScale = Between(running.from, running.to, eased);
            break;
        case TweenKind::RotateTo:
        case TweenKind::RotateBy:
            local.localRotationZ = Between(running.fromAngle, running.toAngle, eased);
            break;
        case TweenKind::ShakePosition:
            // With x resting at 5, amount 2, jitter -0.5 and eased 0.25, the offset is -1 * 0.75
            // and x becomes 4.25. At zero fade the resting value is written back exactly.
            local.localPosition = fade == 0.0f ? running.from : running.from + Times(t.goal_, jitter()) * fade;
            break;
        case TweenKind::ShakeRotation:
            local.localRotationZ = fade == 0.0f ? running.fromAngle : running.fromAngle + t.goal_.z * jitter().z * fade;
            break;
        case TweenKind::PunchScale:
            // The curve is 0 at both ends, so the scale returns to its start. At eased 0.1 it is
            // 0.81, and an amount of 0.2 takes a scale of 1 to 1.162.
            local.localScale = running.from + t.goal_ * PunchCurve(eased);
            break;
        case TweenKind::PunchPosition:
            local.localPosition = running.from + t.goal_ * PunchCurve(eased);
            break;
        case TweenKind::Value:
            break;
    }
}

// Gives the earliest tick at which a tween has to begin or end. Values in between ask for no
// frame, since the catch-up can fill them in; an endless tween that has started therefore adds
// nothing.
Tick TweenRunner::NextDueTick() {
    if (tweens_.empty()) return kNeverTick;
    Tick next = kNeverTick;
    for (const Running& running : tweens_) {
        if (running.done || TargetGone(running)) continue;
        if (!running.started)
            next = std::min(next, time_.TickWhen(running.timing.start));
        else if (!running.timing.Endless())
            next = std::min(next, time_.TickWhen(running.timing.End()));
    }
    return next;
}

void TweenRunner::Settle(GameUnits at) {
    if (tweens_.empty()) return;
    Pass pass(*this);
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        const Running& running = tweens_[i];
        // Only updates tweens in mid-play. Those still waiting, or finished by this time, are left
        // to OnFrame, which runs their callbacks.
        if (running.started && !running.done && !TargetGone(running) && !running.timing.Finished(at))
            Apply(i, running.timing.Share(at), at);
    }
}

// The shared walk behind the Stop functions. It returns how many unfinished tweens matched,
// including any whose target is gone. Without StopMode::Complete a tween is just flagged: its
// target stays where it is and no callback runs.
template <class Match>
int TweenRunner::StopWhere(Match match, StopMode mode) {
    Pass pass(*this);
    int stopped = 0;
    // Tweens that completion callbacks start meanwhile are not stopped.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (tweens_[i].done || !match(tweens_[i])) continue;
        ++stopped;
        if (mode == StopMode::Complete)
            Finish(i);
        else
            tweens_[i].done = true;
    }
    return stopped;
}

int TweenRunner::Stop(TweenId id, StopMode mode) {
    return StopWhere([id](const Running& r) { return r.id == id; }, mode);
}

int TweenRunner::Stop(ObjectHandle target, std::string_view name, StopMode mode) {
    return StopWhere([&](const Running& r) { return r.tween.target_ == target && r.tween.name_ == name; }, mode);
}

// Also stops Value tweens owned by this object, as the owner is kept as their target.
int TweenRunner::StopAll(ObjectHandle target, StopMode mode) {
    return StopWhere([&](const Running& r) { return r.tween.target_ == target; }, mode);
}

int TweenRunner::StopNamed(std::string_view name, StopMode mode) {
    return StopWhere([&](const Running& r) { return r.tween.name_ == name; }, mode);
}

int TweenRunner::StopAll(StopMode mode) {
    return StopWhere([](const Running&) { return true; }, mode);
}

// True from Start on, so a tween still waiting out its delay counts as running.
bool TweenRunner::IsRunning(TweenId id) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const Running& r) { return r.id == id && !r.done && !TargetGone(r); });
}

int TweenRunner::CountOn(ObjectHandle target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const Running& r) {
        return r.tween.target_ == target && !r.done && !TargetGone(r);
    }));
}

// Counts entries instead of taking the list's size, because finished ones stay in it until the
// outermost walk ends.
int TweenRunner::Count() const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const Running& r) { return !r.done && !TargetGone(r); }));
}

}  // namespace crumb
