#pragma once

#include "engine/GameObject.h"
#include "engine/Scheduler.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class Game;

// Owns the scene objects. One Scene lives for the whole run: changing scenes
// (SceneManager) destroys every object not kept with DontDestroyOnLoad and
// builds the next scene's objects into it, so handles to the kept singletons
// stay valid across changes.
//
// Nothing is deleted during a frame: Destroy marks an object (with its
// children) or a component, and FlushDestroyed, at the end of the frame, calls
// OnDisable/OnDestroy, stops their routines and deletes them.
class Scene {
public:
    explicit Scene(Scheduler& scheduler, std::string name = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scheduler& scheduler() const { return scheduler_; }
    const GameTime& time() const { return scheduler_.time(); }
    // The game this scene belongs to; null for a scene made on its own (tests).
    Game* game() const { return game_; }
    void SetGame(Game* game) { game_ = game; }

    // A new active object at the parent's origin (or at the world origin).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DontDestroyOnLoad(GameObject* object);

    // The first active object of that name, in creation order; a path
    // ("Canvas/Popup/Play") starts at a root object and walks its children.
    GameObject* Find(std::string_view nameOrPath) const;
    // The same, inactive objects included.
    GameObject* FindIncludingInactive(std::string_view nameOrPath) const;
    template <class T>
    T* FindObjectOfType() const;
    const std::vector<GameObject*>& roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // Frame phases, called by the frame loop.
    // Start of new components, then Update.
    void RunUpdate() {
        if (!startQueue_.empty() || !updaters_.empty()) RunStartsAndUpdates();
    }
    // Deferred destruction.
    void FlushDestroyed() {
        if (!pendingObjects_.empty() || !pendingComponents_.empty() || updaterStopped_) FlushPending();
    }
    // True while a frame has work for components: a Start to call, a component
    // that wants Update, or a destruction to carry out.
    bool HasFrameWork() const {
        return updatingCount_ > 0 || !startQueue_.empty() || !pendingObjects_.empty() || !pendingComponents_.empty();
    }

    // Scene change: everything but the kept objects goes, at once.
    void DestroyAllExceptPersistent();
    // Every object, the persistent ones too: the end of the game.
    void DestroyAll();

private:
    friend class GameObject;
    friend class Component;

    void AttachComponent(Component* component);
    void Activate(Component* component);
    void Deactivate(Component* component);
    void PropagateActivity(GameObject* object, bool active);
    void CountUpdater(Component* component, bool wants);
    void RunStartsAndUpdates();
    void FlushPending();
    void RunStarts();
    void MarkDestroying(GameObject* object);
    void Retire(Component* component);
    void RetireTree(GameObject* object);
    GameObject* Lookup(std::string_view nameOrPath, bool activeOnly) const;

    Scheduler& scheduler_;
    Game* game_ = nullptr;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<GameObject*> roots_;
    std::vector<Component*> startQueue_;
    std::vector<Component*> startBatch_;
    std::vector<Component*> updaters_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::size_t updatingCount_ = 0;
    bool updaterStopped_ = false;  // since the last flush: one may have left updaters_
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& object : objects_) {
        if (!object->activeInHierarchy()) continue;
        if (T* found = object->GetComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace crumb
