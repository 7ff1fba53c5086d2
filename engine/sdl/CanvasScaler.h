#pragma once

#include "engine/Backend.h"
#include "engine/Vec.h"

namespace crumb {

// Fits the interface's reference canvas (720 x 1280 canvas units) to the
// screen. The scale blends the width and the height ratios geometrically:
// match 0 follows the width, 1 the height, 0.5 (the game's default) half
// and half, so a taller or wider phone crops evenly instead of stretching.
// Canvas points are measured from the canvas centre, y up.
struct CanvasScaler {
    static constexpr Vec2 kReference{720.0f, 1280.0f};

    float matchWidthOrHeight = 0.5f;

    // Screen pixels per canvas unit.
    float ScaleFactor(ScreenSize screen) const;
    // The screen pixel (from the top-left, y down) of a canvas point.
    Vec2 ToScreen(Vec2 canvasPoint, ScreenSize screen) const;
    // The canvas point under a screen pixel.
    Vec2 ToCanvas(Vec2 screenPoint, ScreenSize screen) const;
};

}  // namespace crumb
