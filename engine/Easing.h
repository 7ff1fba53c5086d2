#pragma once

#include <span>
#include <string_view>

namespace crumb {

// An easing maps the share of a tween's time that has passed (0 at the start,
// 1 at the end) to the share of the way travelled. Every easing gives 0 at 0
// and 1 at 1; in between the back, elastic and spring kinds overshoot.
using EaseFunction = float (*)(float);

struct NamedEase {
    std::string_view name;
    EaseFunction function;
};

class Easing {
public:
    // The easing used when a tween names none.
    static constexpr std::string_view kDefaultName = "easeOutExpo";

    // The easing of that name; linear, with one log line, for a name we do
    // not know, so a typo in a caller slows nothing down and breaks nothing.
    static EaseFunction ByName(std::string_view name);

    // The easing of that name, or nullptr.
    static EaseFunction Find(std::string_view name);

    // Every easing we know, in a fixed order.
    static std::span<const NamedEase> All();
};

}  // namespace crumb
