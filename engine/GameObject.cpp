/*
 * Places objects in a tree and converts points between an object's own space and the world by
 * walking the parent links. An object's siblings are its parent's children or, without a parent,
 * the scene's roots, so code that edits a sibling list must agree with parent_. Activity changes
 * compare the effective state before and after, and tell the scene only when it flipped.
 * Destruction and component attachment are handed to the scene.
 */
#include "engine/GameObject.h"

#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crumb {
namespace {

// Turns about the z axis, so 90 degrees takes (1, 0) to (0, 1); z passes through.
Vec3 Rotated(Vec3 p, float degrees) {
    if (degrees == 0.0f) return p;
    const double radians = degrees * std::numbers::pi / 180.0;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

// An axis scaled to zero cannot be undone, so it yields 0 instead of infinity or NaN.
float Divided(float value, float by) { return by == 0.0f ? 0.0f : value / by; }

// From a transform's local space into its parent's space, and back.
Vec3 Apply(const Transform& t, Vec3 p) {
    // Scale, then turn, then move: with scale 2, 90 degrees and position (10, 0), the point (1, 0)
    // becomes (2, 0), (0, 2), then (10, 2).
    const Vec3 scaled{p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z};
    return t.localPosition + Rotated(scaled, t.localRotationZ);
}

Vec3 Unapply(const Transform& t, Vec3 p) {
    // Undoes Apply in reverse order: (10, 2) becomes (0, 2), (2, 0), then (1, 0).
    const Vec3 turned = Rotated(p - t.localPosition, -t.localRotationZ);
    return {Divided(turned.x, t.localScale.x), Divided(turned.y, t.localScale.y), Divided(turned.z, t.localScale.z)};
}

// Returns the live list chosen by the current parent, so call it before parent_ changes.
std::vector<GameObject*>& SiblingsOf(GameObject* object, std::vector<GameObject*>& roots) {
    return object->parent() ? const_cast<std::vector<GameObject*>&>(object->parent()->children()) : roots;
}

}  // namespace

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components go first, while their object is still whole.
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!object->activeSelf_) return false;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Under an inactive ancestor both readings are false, so only the flag changes and nothing is
    // propagated.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was != now) scene_->PropagateActivity(this, now);
}

GameObject* GameObject::root() {
    GameObject* object = this;
    while (object->parent_) object = object->parent_;
    return object;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_) {
        if (p == ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make every walk up the parents endless.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log().warn("Cannot put {} under {}: it would be its own ancestor", name_, parent->name_);
        return;
    }
    // These readings walk the old parent chain, so they must come before the detach.
    const bool wasActive = activeInHierarchy();
    const Vec3 position = WorldPosition();
    const float rotation = WorldRotationZ();
    const Vec3 scale = LossyScale();

    DetachFromParent();
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);

    if (worldPositionStays) {
        // Local values are solved against the new parent: world scale 6 under a parent of scale 2
        // becomes 3.
        transform_.localPosition = parent ? parent->InverseTransformPoint(position) : position;
        transform_.localRotationZ = rotation - (parent ? parent->WorldRotationZ() : 0.0f);
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        transform_.localScale = {Divided(scale.x, parentScale.x), Divided(scale.y, parentScale.y),
                                 Divided(scale.z, parentScale.z)};
    }
    // An object moved under a dying parent has to go with it; one already being destroyed is not
    // asked for again.
    if (parent && parent->destroying_ && !destroying_) scene_->Destroy(this);
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) scene_->PropagateActivity(this, nowActive);
}

void GameObject::DetachFromParent() {
    // Picks the list through parent_, which is therefore cleared last.
    auto& siblings = SiblingsOf(this, scene_->roots_);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

int GameObject::GetSiblingIndex() const {
    auto& siblings = SiblingsOf(const_cast<GameObject*>(this), scene_->roots_);
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& siblings = SiblingsOf(this, scene_->roots_);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Larger
    // values clamp to the end.
    const int at = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + at, this);
}

// Follows the first child matching each name and never backtracks to a later namesake. Empty parts
// are skipped, so "Panel//Play" equals "Panel/Play".
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const GameObject* child : at->children_) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    // A path without any names finds nothing, not this object.
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    const Vec3 inParent = Apply(transform_, local);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    // The outermost ancestor is undone first, this object last.
    return Unapply(transform_, parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 GameObject::WorldPosition() const {
    // localPosition is already in the parent's space, so the walk starts there.
    return parent_ ? parent_->TransformPoint(transform_.localPosition) : transform_.localPosition;
}

void GameObject::SetWorldPosition(Vec3 position) {
    transform_.localPosition = parent_ ? parent_->InverseTransformPoint(position) : position;
}

float GameObject::WorldRotationZ() const {
    return transform_.localRotationZ + (parent_ ? parent_->WorldRotationZ() : 0.0f);
}

Vec3 GameObject::LossyScale() const {
    const Vec3 own = transform_.localScale;
    if (!parent_) return own;
    const Vec3 up = parent_->LossyScale();
    return {own.x * up.x, own.y * up.y, own.z * up.z};
}

void GameObject::Attach(Component* component) { scene_->AttachComponent(component); }

void Destroy(GameObject* object) {
    if (object) object->scene().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->scene().Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->scene().DontDestroyOnLoad(object);
}

}  // namespace crumb
