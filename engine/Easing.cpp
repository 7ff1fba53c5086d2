/*
 * Holds the easing curves and finds them by name. Each curve is a plain function of the time
 * share, and the table wraps it in Pinned, which fixes both ends, so the formulas only have to be
 * right strictly between 0 and 1. Many Out and InOut kinds are built from a single curve by
 * mirroring or halving it. Find searches a sorted copy of the table, and ByName adds the fallback
 * to linear.
 */
#include "engine/Easing.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace crumb {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // an overshoot of about 10 %
// InOutBack halves the height of each half and the overshoot with it. The larger constant, about
// 2.595, brings the overshoot back to about 10 %.
constexpr float kBackInOut = kBack * 1.525f;

float Power(float t, int n) {
    float result = 1.0f;
    for (int i = 0; i < n; ++i) result *= t;
    return result;
}

// The exponent is a template parameter so that each power has its own address of type
// EaseFunction.
template <int N>
float InPower(float t) { return Power(t, N); }
template <int N>
float OutPower(float t) { return 1.0f - Power(1.0f - t, N); }
template <int N>
float InOutPower(float t) {
    // The factor 2^(N-1) makes the halves meet at 0.5. For N = 3, t = 0.25 gives 4 * 0.015625 =
    // 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
    return t < 0.5f ? Power(2.0f, N - 1) * Power(t, N) : 1.0f - Power(2.0f - 2.0f * t, N) / 2.0f;
}

float Linear(float t) { return t; }

float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return (1.0f - std::cos(kPi * t)) / 2.0f; }

// At t = 0 this would give 2^-10, about 0.001, rather than 0; Pinned closes that gap.
float InExpo(float t) { return std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    // u runs from 0 to 1 in the first half; in the second, 2 - u runs back from 1 to 0. The root's
    // argument therefore never drops below zero for t in range.
    const float u = 2.0f * t;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) / 2.0f
                    : (std::sqrt(1.0f - (2.0f - u) * (2.0f - u)) + 1.0f) / 2.0f;
}

float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
// Turning a curve half way round its centre makes the Out kind from the In kind: time and result
// are both taken from 1.
float OutBack(float t) { return 1.0f - InBack(1.0f - t); }
float InOutBack(float t) {
    const float u = 2.0f * t;
    if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    // Runs from -1 to 0 over the second half, so the curve passes 1 before settling on it.
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}

// Four falls, each a parabola a quarter as high as the one before.
float OutBounce(float t) {
    // n is d squared, so the first fall reaches 1 at t = 1 / 2.75, about 0.364. Each later branch
    // shifts t to the middle of its parabola and adds its low point, 0.75, 0.9375 or 0.984375, so
    // neighbours meet at 1.
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

// Three swings a period apart, shrinking by half every tenth of the time.
float OutElastic(float t) {
    constexpr float period = 2.0f * kPi / 3.0f;
    // The shift of 0.75 is a quarter period: at t = 0 the sine is -1 and the result 0. The curve
    // first crosses 1 at t = 0.075.
    return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * period) + 1.0f;
}
float InElastic(float t) { return 1.0f - OutElastic(1.0f - t); }
float InOutElastic(float t) {
    return t < 0.5f ? InElastic(2.0f * t) / 2.0f : (1.0f + OutElastic(2.0f * t - 1.0f)) / 2.0f;
}

// Rushes in, overshoots by about 5 % and settles, as a damped spring would;
// the swing quickens towards the end while its size dies away.
float Spring(float t) {
    // The power needs a base that is not negative, which Pinned ensures by passing on only t below
    // 1.
    return 1.0f - std::cos(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f);
}

// Every easing starts exactly at 0 and ends exactly at 1, whatever the
// rounding of its formula, so a finished tween sits exactly where it should.
template <EaseFunction F>
float Pinned(float t) {
    // Written as a negation so that NaN also gives 0; t = -0.2 gives 0 as well, and 1.3 gives 1
    // below.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return F(t);
}

// Linear must stay first, because ByName falls back to the front entry. All hands out this order.
constexpr std::array kEasings{
    NamedEase{"linear", &Pinned<Linear>},
    NamedEase{"easeInQuad", &Pinned<InPower<2>>},
    NamedEase{"easeOutQuad", &Pinned<OutPower<2>>},
    NamedEase{"easeInOutQuad", &Pinned<InOutPower<2>>},
    NamedEase{"easeInCubic", &Pinned<InPower<3>>},
    NamedEase{"easeOutCubic", &Pinned<OutPower<3>>},
    NamedEase{"easeInOutCubic", &Pinned<InOutPower<3>>},
    NamedEase{"easeInQuart", &Pinned<InPower<4>>},
    NamedEase{"easeOutQuart", &Pinned<OutPower<4>>},
    NamedEase{"easeInOutQuart", &Pinned<InOutPower<4>>},
    NamedEase{"easeInQuint", &Pinned<InPower<5>>},
    NamedEase{"easeOutQuint", &Pinned<OutPower<5>>},
    NamedEase{"easeInOutQuint", &Pinned<InOutPower<5>>},
    NamedEase{"easeInSine", &Pinned<InSine>},
    NamedEase{"easeOutSine", &Pinned<OutSine>},
    NamedEase{"easeInOutSine", &Pinned<InOutSine>},
    NamedEase{"easeInExpo", &Pinned<InExpo>},
    NamedEase{"easeOutExpo", &Pinned<OutExpo>},
    NamedEase{"easeInOutExpo", &Pinned<InOutExpo>},
    NamedEase{"easeInCirc", &Pinned<InCirc>},
    NamedEase{"easeOutCirc", &Pinned<OutCirc>},
    NamedEase{"easeInOutCirc", &Pinned<InOutCirc>},
    NamedEase{"easeInBack", &Pinned<InBack>},
    NamedEase{"easeOutBack", &Pinned<OutBack>},
    NamedEase{"easeInOutBack", &Pinned<InOutBack>},
    NamedEase{"easeInBounce", &Pinned<InBounce>},
    NamedEase{"easeOutBounce", &Pinned<OutBounce>},
    NamedEase{"easeInOutBounce", &Pinned<InOutBounce>},
    NamedEase{"easeInElastic", &Pinned<InElastic>},
    NamedEase{"easeOutElastic", &Pinned<OutElastic>},
    NamedEase{"easeInOutElastic", &Pinned<InOutElastic>},
    NamedEase{"spring", &Pinned<Spring>},
};

}  // namespace

// Tweens look their easing up by name every time one starts: a sorted copy
// finds it in five comparisons instead of thirty.
EaseFunction Easing::Find(std::string_view name) {
    // Sorted once, on the first call. Working on a copy leaves the order of All alone.
    static const auto sorted = [] {
        auto byName = kEasings;
        std::sort(byName.begin(), byName.end(), [](const NamedEase& a, const NamedEase& b) { return a.name < b.name; });
        return byName;
    }();
    const auto found = std::lower_bound(sorted.begin(), sorted.end(), name,
                                        [](const NamedEase& ease, std::string_view wanted) { return ease.name < wanted; });
    // lower_bound gives the first name not less than the wanted one: "easeInBa" lands on
    // "easeInBack", so equality must still be checked.
    return found != sorted.end() && found->name == name ? found->function : nullptr;
}

EaseFunction Easing::ByName(std::string_view name) {
    if (auto function = Find(name)) return function;
    Log().warn("Unknown easing \"{}\", using linear", name);
    return kEasings.front().function;
}

std::span<const NamedEase> Easing::All() { return kEasings; }

}  // namespace crumb
