#pragma once

#include "engine/Component.h"
#include "engine/Vec.h"

namespace crumb {

// An axis-aligned box that point queries test, in the object's local units
// (the object's world scale applies).
class BoxCollider2D : public Component {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
};

}  // namespace crumb
