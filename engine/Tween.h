#pragma once

#include "engine/Easing.h"
#include "engine/Handle.h"
#include "engine/TweenTiming.h"
#include "engine/Vec.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crumb {

enum class TweenKind {
    MoveTo,         // to a world position
    MoveToLocal,    // to a position relative to the parent
    MoveBy,         // by an offset added to the local position
    MovePath,       // along world points, evenly by distance
    MovePathLocal,  // along points relative to the parent
    ScaleTo,
    RotateTo,       // the z angle, in degrees
    RotateBy,
    ShakePosition,  // jitter of the local position dying away
    ShakeRotation,  // jitter of the z angle dying away
    PunchScale,     // a push of the scale that springs back
    PunchPosition,  // a push of the local position that springs back
    Value,          // a number handed to a callback
};

// What a tween does, made by one of the factories and finished with the
// setters, then handed to TweenRunner::Start:
//
//   tweens.Start(Tween::MoveTo(piece, cellPosition, swapTime)
//                    .Ease("linear").OnComplete([piece] { ... }));
//
// The tween takes its starting value from the target when it starts (after
// its delay), not when it is made.
class Tween {
public:
    using Callback = std::function<void()>;

    static Tween MoveTo(ObjectHandle target, Vec3 worldPosition, float seconds);
    static Tween MoveToLocal(ObjectHandle target, Vec3 localPosition, float seconds);
    static Tween MoveBy(ObjectHandle target, Vec3 offset, float seconds);
    // The path starts at its first point: there is no leg from wherever the
    // target is to the first point.
    static Tween MovePath(ObjectHandle target, std::vector<Vec3> worldPoints, float seconds);
    static Tween MovePathLocal(ObjectHandle target, std::vector<Vec3> localPoints, float seconds);
    static Tween ScaleTo(ObjectHandle target, Vec3 scale, float seconds);
    static Tween RotateTo(ObjectHandle target, float degrees, float seconds);
    static Tween RotateBy(ObjectHandle target, float degrees, float seconds);
    // Shakes and punches end exactly where they began. The easing shapes how
    // a shake dies away (1 - ease); a punch runs its curve on eased time.
    static Tween ShakePosition(ObjectHandle target, Vec3 amount, float seconds);
    static Tween ShakeRotation(ObjectHandle target, Vec3 amountDegrees, float seconds);  // uses z
    static Tween PunchScale(ObjectHandle target, Vec3 amount, float seconds);
    static Tween PunchPosition(ObjectHandle target, Vec3 amount, float seconds);
    // A number from `from` to `to`, for fades and counters. With an owner,
    // it stops when the owner is destroyed, as every other tween does.
    static Tween Value(float from, float to, float seconds, std::function<void(float)> apply,
                       ObjectHandle owner = {});

    // A name to stop it by ("HintAnimation").
    Tween& Name(std::string name) &;
    Tween&& Name(std::string name) && { return std::move(Name(std::move(name))); }
    // An easing by name; an unknown name eases linearly and logs once.
    Tween& Ease(std::string_view easing) &;
    Tween&& Ease(std::string_view easing) && { return std::move(Ease(easing)); }
    Tween& Delay(float seconds) &;
    Tween&& Delay(float seconds) && { return std::move(Delay(seconds)); }
    // Plays it `plays` times (TweenTiming::kForever: until stopped).
    Tween& Loop(LoopType loop, int plays = TweenTiming::kForever) &;
    Tween&& Loop(LoopType loop, int plays = TweenTiming::kForever) && { return std::move(Loop(loop, plays)); }
    // Called when it starts, after any delay, and when its last play ends.
    Tween& OnStart(Callback callback) &;
    Tween&& OnStart(Callback callback) && { return std::move(OnStart(std::move(callback))); }
    Tween& OnComplete(Callback callback) &;
    Tween&& OnComplete(Callback callback) && { return std::move(OnComplete(std::move(callback))); }

    TweenKind kind() const { return kind_; }
    const ObjectHandle& target() const { return target_; }
    const std::string& name() const { return name_; }

private:
    friend class TweenRunner;
    Tween(TweenKind kind, ObjectHandle target, float seconds);

    TweenKind kind_;
    ObjectHandle target_;
    bool ownerless_ = false;  // a Value without an owner runs until it ends
    std::string name_;
    EaseFunction ease_;
    GameUnits duration_;
    GameUnits delay_ = 0;
    LoopType loop_ = LoopType::None;
    int plays_ = 1;
    Vec3 goal_{};                // position, scale, offset or amount
    float goalNumber_ = 0.0f;    // angle of RotateTo, RotateBy; end of Value
    float from_ = 0.0f;          // start of Value
    std::vector<Vec3> points_;   // paths
    std::function<void(float)> apply_;
    Callback onStart_;
    Callback onComplete_;
};

}  // namespace crumb
