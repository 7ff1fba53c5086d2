/*
 * Checks the mapping between screen pixels, counted from the top left with y down, and world
 * units, with y up and the camera's position at the screen centre. Most cases share one portrait
 * camera and compare within a small tolerance, since the conversions divide floats. The last test
 * gives sizes of zero and asks for finite numbers alone.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crumb {
namespace {

// 405 x 720 pixels showing 12.8 world units of height: 56.25 pixels a unit.
Camera PortraitCamera(Vec3 position = {}) { return Camera(position, 6.4f, 405, 720); }

TEST(Camera, ScreenToWorldPlacesCornersAndCentre) {
    struct Case {
        const char* what;
        Vec3 cameraAt;
        Vec2 screen;
        Vec3 world;
    };
    // In the last row the point is 258.75 - 202.5 = 56.25 pixels right of the centre, one unit, so
    // x is 1 + 1 = 2. It is also 56.25 pixels above the centre, so y is -2 + 1 = -1. The camera's
    // z of -10 does not reach the result.
    const Case cases[] = {
        {"centre", {}, {202.5f, 360.0f}, {0.0f, 0.0f, 0.0f}},
        {"top left corner, y up in the world", {}, {0.0f, 0.0f}, {-3.6f, 6.4f, 0.0f}},
        {"bottom right corner", {}, {405.0f, 720.0f}, {3.6f, -6.4f, 0.0f}},
        {"moved camera: centre shows its position", {1.0f, -2.0f, -10.0f}, {202.5f, 360.0f}, {1.0f, -2.0f, 0.0f}},
        {"moved camera: one unit right and up", {1.0f, -2.0f, -10.0f}, {258.75f, 303.75f}, {2.0f, -1.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec3 world = PortraitCamera(c.cameraAt).ScreenToWorld(c.screen);
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        EXPECT_EQ(world.z, 0.0f);
    }
}

TEST(Camera, ConversionsRoundTrip) {
    const Camera camera = PortraitCamera({0.48f, -1.5f, -10.0f});
    // The last point lies outside the screen: conversions must extend past the edges, not clamp to
    // them.
    for (Vec2 screen : {Vec2{0, 0}, Vec2{12.5f, 700}, Vec2{404, 1}, Vec2{-30, 900}}) {
        const Vec2 back = camera.WorldToScreen(camera.ScreenToWorld(screen));
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }
    const Vec3 world{-2.4f, 3.84f, 5.0f};  // z plays no part in a flat view
    const Vec3 back = camera.ScreenToWorld(camera.WorldToScreen(world));
    EXPECT_NEAR(back.x, world.x, 1e-4f);
    EXPECT_NEAR(back.y, world.y, 1e-4f);
}

TEST(Camera, WiderScreenShowsMoreWidthNotMoreHeight) {
    Camera camera = PortraitCamera();
    // The aspect is 810 / 720 = 1.125 and the half width 6.4 x 1.125 = 7.2, while the top edge
    // stays at 6.4.
    camera.SetScreenSize(810, 720);
    EXPECT_FLOAT_EQ(camera.Aspect(), 1.125f);
    EXPECT_FLOAT_EQ(camera.HalfWidth(), 7.2f);
    EXPECT_NEAR(camera.ScreenToWorld({0, 0}).y, 6.4f, 1e-5f);
}

TEST(Camera, EmptyScreenOrSizeGivesFiniteResults) {
    // Both the view height and the screen size are zero here, and a plain conversion would divide
    // by them.
    Camera camera(Vec3{}, 0.0f, 0, 0);
    const Vec3 world = camera.ScreenToWorld({10, 10});
    EXPECT_TRUE(std::isfinite(world.x) && std::isfinite(world.y));
    const Vec2 screen = camera.WorldToScreen({1, 1, 0});
    EXPECT_TRUE(std::isfinite(screen.x) && std::isfinite(screen.y));
}

}  // namespace
}  // namespace crumb
