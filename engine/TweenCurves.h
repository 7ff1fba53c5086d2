#pragma once

#include "engine/Vec.h"

#include <cstdint>
#include <vector>

namespace crumb {

// A path of points travelled at an even speed: the share of the way is a
// share of the total length, not of the number of legs.
class TweenPath {
public:
    TweenPath() = default;
    explicit TweenPath(std::vector<Vec3> points);

    bool Empty() const { return points_.empty(); }
    float Length() const { return lengths_.empty() ? 0.0f : lengths_.back(); }
    const std::vector<Vec3>& Points() const { return points_; }

    // The point `share` of the length along; an easing that overshoots
    // carries on along the first or last leg.
    Vec3 At(float share) const;

private:
    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // length travelled at each point
};

// The punch: a push to the full amount at once, then an elastic swing back
// that dies away to exactly nothing at the end.
float PunchCurve(float share);

// A fixed, even pattern of jitter in [-1, 1] for each axis, different for
// every tween (`seed`) and every tick. It draws nothing from the game's
// random generator: how often a shake is looked at must never change the
// pieces the generator deals next.
Vec3 ShakePattern(std::uint64_t seed, std::int64_t tick);

}  // namespace crumb
