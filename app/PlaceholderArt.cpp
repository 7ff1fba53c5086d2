/*
 * Builds the placeholder pictures as SVG text, with no files read and no state kept. The backdrop
 * and panel are fixed strings. A cookie is put together from a palette and an outline, both chosen
 * by its colour number, and the outline is used twice: once as a shadow and once as the body.
 */
#include "app/PlaceholderArt.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <numbers>

namespace crumb {
namespace {

// The three stops of a cookie's gradient, from the lit spot to the rim; dark also colours the edge
// and the chips.
struct Palette {
    const char* light;
    const char* base;
    const char* dark;
};

// The order is part of the contract: colour n uses entry n - 1.
constexpr std::array<Palette, 6> kPalettes{{
    {"#9fd8ff", "#3f9be8", "#1d5fa8"},  // blue
    {"#b9f09a", "#5cbf3f", "#2f7d22"},  // green
    {"#ffd29a", "#f59a2f", "#b3601a"},  // orange
    {"#e2b8ff", "#a35ee0", "#6a2f9e"},  // purple
    {"#ffb0a8", "#e84a3f", "#a3231d"},  // red
    {"#fff2a0", "#f5cf2f", "#b38a12"},  // yellow
}};

// A regular polygon (or a star, with an inner radius) around (50, 50).
std::string Polygon(int corners, float outer, float inner, float turnDegrees) {
    std::string points;
    // A star needs an outer and an inner point for each corner, so five corners give ten steps of
    // 36 degrees.
    const int steps = inner > 0.0f ? corners * 2 : corners;
    for (int i = 0; i < steps; ++i) {
        // Even steps lie on the outer radius and odd ones on the inner, which makes the star's
        // points and notches.
        const float radius = (inner > 0.0f && i % 2 == 1) ? inner : outer;
        // SVG's y axis points down, so a turn of -90 puts the first point at the top: with radius
        // 46 it lands on (50, 4). With no turn the hexagon of radius 44 starts at (94, 50).
        const float angle = (turnDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(steps)) *
                            std::numbers::pi_v<float> / 180.0f;
        points += fmt::format("{}{:.1f},{:.1f}", i ? " " : "", 50.0f + radius * std::cos(angle),
                              50.0f + radius * std::sin(angle));
    }
    // The tag is left open so that the caller can add fill and stroke and close it.
    return fmt::format(R"svg(<polygon points="{}" stroke-linejoin="round")svg", points);
}

// Each result is an unclosed element, like Polygon's; CookieSvg relies on that to give one shape
// two different paints.
std::string Outline(int color) {
    switch (color) {
        case 1: return R"svg(<circle cx="50" cy="50" r="42")svg";
        case 2: return R"svg(<rect x="10" y="10" width="80" height="80" rx="20")svg";
        case 3: return Polygon(6, 44, 0, 0);
        case 4: return R"svg(<path d="M50 6 Q56 6 60 12 L88 44 Q93 50 88 56 L60 88 Q56 94 50 94 Q44 94 40 88 L12 56 Q7 50 12 44 L40 12 Q44 6 50 6 Z")svg";
        case 5: return R"svg(<path d="M50 88 C20 68 8 52 8 34 C8 20 19 10 32 10 C40 10 46 14 50 21 C54 14 60 10 68 10 C81 10 92 20 92 34 C92 52 80 68 50 88 Z")svg";
        // Serves colour 6 and also every number outside 1 to 6.
        default: return Polygon(5, 46, 24, -90);
    }
}

}  // namespace

// Later elements are painted over earlier ones, so the sky comes first and the ground along the
// bottom edge last.
std::string BackdropSvg() {
    // A caramel sky with soft sugar bubbles; 100 x 180 keeps a phone's shape.
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 180">)svg"
           R"svg(<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">)svg"
           R"svg(<stop offset="0" stop-color="#ffe6bf"/><stop offset="0.55" stop-color="#ffc996"/>)svg"
           R"svg(<stop offset="1" stop-color="#f29a6b"/></linearGradient></defs>)svg"
           R"svg(<rect width="100" height="180" fill="url(#sky)"/>)svg"
           R"svg(<circle cx="12" cy="22" r="14" fill="#ffffff" fill-opacity="0.18"/>)svg"
           R"svg(<circle cx="88" cy="40" r="9" fill="#ffffff" fill-opacity="0.16"/>)svg"
           R"svg(<circle cx="80" cy="140" r="18" fill="#ffffff" fill-opacity="0.10"/>)svg"
           R"svg(<circle cx="18" cy="150" r="7" fill="#ffffff" fill-opacity="0.14"/>)svg"
           R"svg(<circle cx="62" cy="8" r="5" fill="#ffffff" fill-opacity="0.20"/>)svg"
           R"svg(<circle cx="30" cy="118" r="4" fill="#ffffff" fill-opacity="0.18"/>)svg"
           R"svg(<path d="M0 168 Q25 158 50 166 T100 164 L100 180 L0 180 Z" fill="#d9784d" fill-opacity="0.35"/>)svg"
           R"svg(</svg>)svg";
}

// The stroke is centred on the rectangle's edge: 6 wide at an inset of 4, it reaches from 1 to 699
// across and is not cut off by the 700 wide view.
std::string PanelSvg() {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 700 200">)svg"
           R"svg(<rect x="4" y="4" width="692" height="192" rx="60" fill="#fff7ec" fill-opacity="0.55")svg"
           R"svg( stroke="#ffffff" stroke-opacity="0.8" stroke-width="6"/></svg>)svg";
}

std::string CookieSvg(int color) {
    // A number out of range takes the first palette instead of reading past the array. Outline
    // gets the number unchanged, so 0 gives a blue star.
    const Palette& p = kPalettes[static_cast<std::size_t>((color >= 1 && color <= 6 ? color : 1) - 1)];
    const std::string shape = Outline(color);
    // The shape goes in first moved down by 4 as a faint shadow, then in place with the gradient.
    // This text is a format string, so a literal brace added to it must be doubled.
    return fmt::format(
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)svg"
        R"svg(<defs><radialGradient id="g" cx="0.38" cy="0.32" r="0.75">)svg"
        R"svg(<stop offset="0" stop-color="{light}"/><stop offset="0.6" stop-color="{base}"/>)svg"
        R"svg(<stop offset="1" stop-color="{dark}"/></radialGradient></defs>)svg"
        R"svg(<g transform="translate(0 4)">{shape} fill="#5a2e1a" fill-opacity="0.25"/></g>)svg"
        R"svg({shape} fill="url(#g)" stroke="{dark}" stroke-width="4"/>)svg"
        R"svg(<ellipse cx="38" cy="32" rx="14" ry="8" fill="#ffffff" fill-opacity="0.55"/>)svg"
        R"svg(<circle cx="58" cy="58" r="4.5" fill="{dark}" fill-opacity="0.7"/>)svg"
        R"svg(<circle cx="40" cy="62" r="3.5" fill="{dark}" fill-opacity="0.6"/>)svg"
        R"svg(<circle cx="62" cy="40" r="3" fill="{dark}" fill-opacity="0.55"/>)svg"
        R"svg(</svg>)svg",
        fmt::arg("light", p.light), fmt::arg("base", p.base), fmt::arg("dark", p.dark), fmt::arg("shape", shape));
}

}  // namespace crumb
