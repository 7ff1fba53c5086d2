#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vec.h"

#include <string>

namespace crumb {

// A picture in the world. Renderers draw sorting layers in their configured
// order, then by sortingOrder within a layer (higher in front).
class SpriteRenderer : public Component {
public:
    std::string picture;  // resource path of the picture
    Vec2 size{1.0f, 1.0f};  // world units, before the object's scale
    Color color;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace crumb
