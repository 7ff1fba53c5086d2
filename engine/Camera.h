#pragma once

#include "engine/Vec.h"

namespace crumb {

// An orthographic camera looking down the z axis at the game's plane.
// Screen points are pixels from the top-left corner of the window, y down,
// as touches arrive; world points have y up. The camera's position is the
// world point shown at the centre of the screen.
class Camera {
public:
    Camera() = default;
    Camera(Vec3 position, float orthographicSize, int screenWidth, int screenHeight);

    Vec3 position{};
    float orthographicSize = 5.0f;  // half the visible height, in world units

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

    // Width over height of the screen.
    float Aspect() const;
    // Half the visible width, in world units.
    float HalfWidth() const { return orthographicSize * Aspect(); }

    // The world point under a screen point, on the plane z = 0.
    Vec3 ScreenToWorld(Vec2 screen) const;
    // The screen point where a world point is drawn; z is ignored.
    Vec2 WorldToScreen(Vec3 world) const;

private:
    float PixelsPerUnit() const;

    // A window minimised to nothing still converts without dividing by zero.
    int screenWidth_ = 1;
    int screenHeight_ = 1;
};

}  // namespace crumb
