#include "engine/TweenCurves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace crumb {

TweenPath::TweenPath(std::vector<Vec3> points) : points_(std::move(points)) {
    float travelled = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) travelled += (points_[i] - points_[i - 1]).Magnitude();
        lengths_.push_back(travelled);
    }
}

Vec3 TweenPath::At(float share) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || Length() <= 0.0f) return share < 1.0f ? points_.front() : points_.back();
    if (share == 1.0f) return points_.back();

    const float distance = share * Length();
    // The leg whose end lies at or beyond the distance; the first and last
    // legs also take what lies before the start and after the end.
    const auto end = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, distance);
    const std::size_t leg = static_cast<std::size_t>(end - lengths_.begin());
    const float legStart = lengths_[leg - 1];
    const float legLength = lengths_[leg] - legStart;
    if (legLength <= 0.0f) return points_[leg];
    return Lerp(points_[leg - 1], points_[leg], (distance - legStart) / legLength);
}

float PunchCurve(float share) {
    if (!(share > 0.0f) || share >= 1.0f) return 0.0f;
    const float fade = 1.0f - share;
    return fade * fade * std::sin(share * 5.0f * std::numbers::pi_v<float>);
}

namespace {

// SplitMix64: a few multiplications that scatter neighbouring inputs.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

float Signed(std::uint64_t bits) {
    return static_cast<float>(bits >> 40) / static_cast<float>(1ULL << 23) - 1.0f;
}

}  // namespace

Vec3 ShakePattern(std::uint64_t seed, std::int64_t tick) {
    const std::uint64_t base = Mix(seed ^ Mix(static_cast<std::uint64_t>(tick)));
    return {Signed(Mix(base + 1)), Signed(Mix(base + 2)), Signed(Mix(base + 3))};
}

}  // namespace crumb
