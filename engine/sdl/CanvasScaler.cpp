/*
 * Maps canvas points to screen pixels and back; both directions share one uniform scale and flip y
 * about the screen centre.
 */
#include "engine/sdl/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace crumb {

float CanvasScaler::ScaleFactor(ScreenSize screen) const {
    // At least 1, so the logarithms stay finite and ToCanvas has a usable divisor.
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(width / kReference.x);
    const float logHeight = std::log2(height / kReference.y);
    // Ratios 2 and 1 have logarithms 1 and 0; match 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 CanvasScaler::ToScreen(Vec2 canvasPoint, ScreenSize screen) const {
    const float scale = ScaleFactor(screen);
    return {screen.width / 2.0f + canvasPoint.x * scale, screen.height / 2.0f - canvasPoint.y * scale};
}

Vec2 CanvasScaler::ToCanvas(Vec2 screenPoint, ScreenSize screen) const {
    const float scale = ScaleFactor(screen);
    return {(screenPoint.x - screen.width / 2.0f) / scale, (screen.height / 2.0f - screenPoint.y) / scale};
}

}  // namespace crumb
