#pragma once

#include "engine/Vec.h"

#include <span>
#include <string>
#include <vector>

namespace crumb {

class BoxCollider2D;
class Scene;

// Point queries against the scene's box colliders, the way a touch finds
// the piece or button under the finger.
class Physics {
public:
    // The active, enabled collider containing the point (edges included)
    // that is drawn on top: the highest sorting layer of its object's sprite
    // renderer, then the highest sorting order, then the nearest to the
    // camera (smallest world z), then the latest in the hierarchy. Null when
    // none contains it. Colliders turn and scale with their objects; one
    // scaled to nothing is never hit.
    //
    // `layersBackToFront` lists the sorting layers in drawing order; a layer
    // not listed draws with "Default", and with no list all layers are equal.
    static BoxCollider2D* OverlapPoint(const Scene& scene, Vec3 worldPoint,
                                       std::span<const std::string> layersBackToFront = {});

    // Every collider containing the point, topmost first.
    static std::vector<BoxCollider2D*> OverlapPointAll(const Scene& scene, Vec3 worldPoint,
                                                       std::span<const std::string> layersBackToFront = {});

    static bool Contains(const BoxCollider2D& collider, Vec3 worldPoint);
};

}  // namespace crumb
