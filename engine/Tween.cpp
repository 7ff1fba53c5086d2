/*
 * Builds the description of a tween; nothing here moves an object. Each factory picks a kind,
 * which also picks the default easing, and stores the goal in the field that TweenRunner reads for
 * that kind. The setters then adjust the same object and return it for chaining. Starting values
 * are left out on purpose except for Value, because the runner captures them from the target when
 * the tween begins.
 */
#include "engine/Tween.h"

#include "engine/GameObject.h"

#include <utility>

namespace crumb {
namespace {

// Shakes and punches have their own shape; any other tween eases out by
// default, the way a tween asked for without an easing moves in the game.
EaseFunction DefaultEasing(TweenKind kind) {
    // Looked up once, on the first call, and shared by later tweens.
    static const EaseFunction linear = Easing::ByName("linear");
    static const EaseFunction easeOut = Easing::ByName(Easing::kDefaultName);
    switch (kind) {
        case TweenKind::ShakePosition:
        case TweenKind::ShakeRotation:
        case TweenKind::PunchScale:
        case TweenKind::PunchPosition:
            // Linear, so that a shake fades evenly and a punch runs its curve on plain time unless
            // Ease changes it.
            return linear;
        default:
            return easeOut;
    }
}

}  // namespace

Tween::Tween(TweenKind kind, ObjectHandle target, float seconds)
    : kind_(kind), target_(target), ease_(DefaultEasing(kind)), duration_(TweenDuration(seconds)) {}

Tween Tween::MoveTo(ObjectHandle target, Vec3 worldPosition, float seconds) {
    Tween tween(TweenKind::MoveTo, target, seconds);
    tween.goal_ = worldPosition;
    return tween;
}

Tween Tween::MoveToLocal(ObjectHandle target, Vec3 localPosition, float seconds) {
    Tween tween(TweenKind::MoveToLocal, target, seconds);
    tween.goal_ = localPosition;
    return tween;
}

// `goal_` holds the offset, not a position. A target at x = 2 with offset 3 ends at 5, but if it
// was moved to 4 during the delay it ends at 7.
Tween Tween::MoveBy(ObjectHandle target, Vec3 offset, float seconds) {
    Tween tween(TweenKind::MoveBy, target, seconds);
    tween.goal_ = offset;
    return tween;
}

Tween Tween::MovePath(ObjectHandle target, std::vector<Vec3> worldPoints, float seconds) {
    Tween tween(TweenKind::MovePath, target, seconds);
    tween.points_ = std::move(worldPoints);
    return tween;
}

Tween Tween::MovePathLocal(ObjectHandle target, std::vector<Vec3> localPoints, float seconds) {
    Tween tween(TweenKind::MovePathLocal, target, seconds);
    tween.points_ = std::move(localPoints);
    return tween;
}

Tween Tween::ScaleTo(ObjectHandle target, Vec3 scale, float seconds) {
    Tween tween(TweenKind::ScaleTo, target, seconds);
    tween.goal_ = scale;
    return tween;
}

Tween Tween::RotateTo(ObjectHandle target, float degrees, float seconds) {
    Tween tween(TweenKind::RotateTo, target, seconds);
    tween.goalNumber_ = degrees;
    return tween;
}

Tween Tween::RotateBy(ObjectHandle target, float degrees, float seconds) {
    Tween tween(TweenKind::RotateBy, target, seconds);
    tween.goalNumber_ = degrees;
    return tween;
}

Tween Tween::ShakePosition(ObjectHandle target, Vec3 amount, float seconds) {
    Tween tween(TweenKind::ShakePosition, target, seconds);
    tween.goal_ = amount;
    return tween;
}

Tween Tween::ShakeRotation(ObjectHandle target, Vec3 amountDegrees, float seconds) {
    Tween tween(TweenKind::ShakeRotation, target, seconds);
    tween.goal_ = amountDegrees;
    return tween;
}

Tween Tween::PunchScale(ObjectHandle target, Vec3 amount, float seconds) {
    Tween tween(TweenKind::PunchScale, target, seconds);
    tween.goal_ = amount;
    return tween;
}

Tween Tween::PunchPosition(ObjectHandle target, Vec3 amount, float seconds) {
    Tween tween(TweenKind::PunchPosition, target, seconds);
    tween.goal_ = amount;
    return tween;
}

// The owner is stored as the target, so stopping by target finds the tween too. Whether it is
// ownerless is settled here once: a handle that tests false now means no later check of the target
// ends it.
Tween Tween::Value(float from, float to, float seconds, std::function<void(float)> apply, ObjectHandle owner) {
    Tween tween(TweenKind::Value, owner, seconds);
    tween.from_ = from;
    tween.goalNumber_ = to;
    tween.apply_ = std::move(apply);
    tween.ownerless_ = !owner;
    return tween;
}

Tween& Tween::Name(std::string name) & {
    name_ = std::move(name);
    return *this;
}

// Replaces the default chosen by the constructor, for shakes and punches as well.
Tween& Tween::Ease(std::string_view easing) & {
    ease_ = Easing::ByName(easing);
    return *this;
}

Tween& Tween::Delay(float seconds) & {
    delay_ = TweenDuration(seconds);
    return *this;
}

Tween& Tween::Loop(LoopType loop, int plays) & {
    loop_ = loop;
    // LoopType::None forces one play whatever the count, so None with 5 plays once. For other
    // loops a count below 1 that is not kForever becomes 1.
    plays_ = loop == LoopType::None ? 1 : (plays == TweenTiming::kForever || plays >= 1 ? plays : 1);
    return *this;
}

// One callback is held; setting it again replaces the earlier one.
Tween& Tween::OnStart(Callback callback) & {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) & {
    onComplete_ = std::move(callback);
    return *this;
}

}  // namespace crumb
