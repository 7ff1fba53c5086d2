#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Transform.h"
#include "engine/Vec.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crumb {

class Scene;

// A named thing in the scene: an active flag, a place in the hierarchy, a
// transform relative to its parent, and components. Made and owned by its
// Scene (Scene::CreateObject); other code refers to it by ObjectHandle.
class GameObject : public Entity {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroying() const { return destroying_; }
    bool dontDestroyOnLoad() const { return persistent_; }

    // Hierarchy. Children keep the order of their sibling index; a popup's
    // background goes directly behind it by taking its index.
    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* root();
    // Keeps the world position, rotation and scale by default, as game engines
    // do; pass false to keep the local values instead. Refused for a parent
    // that is this object or one of its descendants.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A descendant by a path of names ("Panel/Play"), inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject* ancestor) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 position);
    float WorldRotationZ() const;
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    void Attach(Component* component);
    void DetachFromParent();

    Scene* scene_;
    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    bool persistent_ = false;
    bool retired_ = false;  // its OnDestroy calls are done; deleted at the end of the flush
    std::vector<std::unique_ptr<Component>> components_;
};

// Asks for the object's destruction at the end of the frame; its children go
// with it. Handles to it read as empty from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps the object's whole tree (from its root) across scene changes.
void DontDestroyOnLoad(GameObject* object);

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* component = owned.get();
    component->gameObject_ = this;
    components_.push_back(std::move(owned));
    Attach(component);
    return component;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const GameObject* child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace crumb
