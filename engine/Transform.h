#pragma once

#include "engine/Vec.h"

namespace crumb {

// A scene object's place relative to its parent. A 2D game turns only about z.
struct Transform {
    Vec3 localPosition{};
    float localRotationZ = 0.0f;  // degrees, counter-clockwise
    Vec3 localScale{1.0f, 1.0f, 1.0f};
};

}  // namespace crumb
