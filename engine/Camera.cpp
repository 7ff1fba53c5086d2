#include "engine/Camera.h"

#include <algorithm>

namespace crumb {

Camera::Camera(Vec3 position, float orthographicSize, int screenWidth, int screenHeight)
    : position(position), orthographicSize(orthographicSize) {
    SetScreenSize(screenWidth, screenHeight);
}

void Camera::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

float Camera::Aspect() const { return static_cast<float>(screenWidth_) / static_cast<float>(screenHeight_); }

float Camera::PixelsPerUnit() const {
    // A zero or negative size would turn the picture inside out; treat it as
    // the smallest view rather than dividing by it.
    const float halfHeight = std::max(orthographicSize, 1e-6f);
    return static_cast<float>(screenHeight_) / (2.0f * halfHeight);
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    const float scale = PixelsPerUnit();
    return {position.x + (screen.x - screenWidth_ / 2.0f) / scale,
            position.y + (screenHeight_ / 2.0f - screen.y) / scale, 0.0f};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
    const float scale = PixelsPerUnit();
    return {screenWidth_ / 2.0f + (world.x - position.x) * scale,
            screenHeight_ / 2.0f - (world.y - position.y) * scale};
}

}  // namespace crumb
