/*
 * Finds the box colliders under a world point and ranks them by what is drawn in front. HitsAt
 * walks the scene from its roots, and Collect notes each collider that contains the point together
 * with the keys of its draw order. OverlapPoint picks the frontmost hit and OverlapPointAll sorts
 * them all, both ranking through InFront.
 */
#include "engine/Physics.h"

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace crumb {
namespace {

struct Hit {
    BoxCollider2D* collider;
    int layer;
    int order;
    float z;
    int sequence;  // place in the hierarchy walk: later is drawn later

    // Which of two hits is drawn in front.
    friend bool InFront(const Hit& a, const Hit& b) {
        // Tuples compare from left to right, so z only matters when layer and order are equal. z
        // is negated because the smaller one is nearer: z 1 beats z 3 as -1 > -3.
        return std::tuple(a.layer, a.order, -a.z, a.sequence) > std::tuple(b.layer, b.order, -b.z, b.sequence);
    }
};

int LayerRank(std::span<const std::string> layers, const std::string& name) {
    const auto rankOf = [&](std::string_view wanted) {
        const auto found = std::find(layers.begin(), layers.end(), wanted);
        return found == layers.end() ? -1 : static_cast<int>(found - layers.begin());
    };
    const int rank = rankOf(name);
    if (rank >= 0) return rank;
    // With the layers Back, Default, Front an unlisted name gets 1; without a Default entry, or
    // with no list, it gets 0.
    return std::max(rankOf("Default"), 0);
}

void Collect(GameObject& object, Vec3 point, std::span<const std::string> layers, std::vector<Hit>& hits,
             int& sequence) {
    // Leaving here skips the children too.
    if (!object.activeSelf() || object.destroying()) return;
    for (BoxCollider2D* collider : object.GetComponents<BoxCollider2D>()) {
        if (!collider->isActiveAndEnabled() || !Physics::Contains(*collider, point)) continue;
        const SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>();
        hits.push_back({collider, renderer ? LayerRank(layers, renderer->sortingLayerName) : LayerRank(layers, "Default"),
                        renderer ? renderer->sortingOrder : 0, object.WorldPosition().z, sequence});
    }
    // Counted per object, so colliders of one object share a number.
    ++sequence;
    for (GameObject* child : object.children()) Collect(*child, point, layers, hits, sequence);
}

std::vector<Hit> HitsAt(const Scene& scene, Vec3 point, std::span<const std::string> layers) {
    std::vector<Hit> hits;
    int sequence = 0;
    for (GameObject* root : scene.roots()) Collect(*root, point, layers, hits, sequence);
    return hits;
}

}  // namespace

bool Physics::Contains(const BoxCollider2D& collider, Vec3 worldPoint) {
    const GameObject& object = collider.gameObject();
    const Vec3 scale = object.LossyScale();
    // A scale of zero has no inverse to bring the point back through.
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    const Vec3 local = object.InverseTransformPoint(worldPoint);
    // Size 2 at offset 1 covers local x from 0 to 2; local z plays no part.
    return std::abs(local.x - collider.offset.x) <= collider.size.x / 2.0f &&
           std::abs(local.y - collider.offset.y) <= collider.size.y / 2.0f;
}

BoxCollider2D* Physics::OverlapPoint(const Scene& scene, Vec3 worldPoint, std::span<const std::string> layers) {
    const std::vector<Hit> hits = HitsAt(scene, worldPoint, layers);
    const auto top = std::max_element(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return InFront(b, a); });
    return top == hits.end() ? nullptr : top->collider;
}

std::vector<BoxCollider2D*> Physics::OverlapPointAll(const Scene& scene, Vec3 worldPoint,
                                                     std::span<const std::string> layers) {
    std::vector<Hit> hits = HitsAt(scene, worldPoint, layers);
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return InFront(a, b); });
    std::vector<BoxCollider2D*> colliders;
    for (const Hit& hit : hits) colliders.push_back(hit.collider);
    return colliders;
}

}  // namespace crumb
