/*
 * Takes a scene's objects and components from creation through Awake, OnEnable, Start and Update
 * to deletion. Activate brings a component to life and queues its Start, which RunStartsAndUpdates
 * runs before the updates. Destroy only marks and queues; FlushPending later runs the closing
 * callbacks and frees the memory. The start queue and the updater list hold plain pointers, so
 * they must be purged before the components they name are deleted.
 */
#include "engine/Scene.h"

#include "engine/Log.h"

#include <algorithm>

namespace crumb {

Scene::Scene(Scheduler& scheduler, std::string name) : scheduler_(scheduler), name_(std::move(name)) {}

Scene::~Scene() { DestroyAll(); }

void Scene::DestroyAll() {
    for (GameObject* root : std::vector<GameObject*>(roots_)) Destroy(root);
    FlushDestroyed();
}

// objects_ owns the object whatever its depth, while roots_ and children_ hold plain pointers to
// it. A null parent makes a root.
GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* object = objects_.back().get();
    object->parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(object);
    if (parent && parent->destroying_) Destroy(object);
    return object;
}

// Marks the whole subtree at once but queues only its top, since RetireTree walks down from there.
// The check on destroying_ keeps an object from being queued twice.
void Scene::Destroy(GameObject* object) {
    if (!object || object->destroying_) return;
    MarkDestroying(object);
    pendingObjects_.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    pendingComponents_.push_back(component);
}

void Scene::MarkDestroying(GameObject* object) {
    object->destroying_ = true;
    for (const auto& component : object->components_) component->destroying_ = true;
    for (GameObject* child : object->children_) MarkDestroying(child);
}

// The flag goes on the root because DestroyAllExceptPersistent looks at roots alone, so the whole
// tree around the object is kept. DestroyAll ignores it.
void Scene::DontDestroyOnLoad(GameObject* object) { object->root()->persistent_ = true; }

// --- finding ------------------------------------------------------------------

GameObject* Scene::Find(std::string_view nameOrPath) const { return Lookup(nameOrPath, true); }

// An object marked for destruction can still match a plain name here until it is flushed.
GameObject* Scene::FindIncludingInactive(std::string_view nameOrPath) const { return Lookup(nameOrPath, false); }

// "Board/Row/Cell" looks for a root named "Board" and asks it for "Row/Cell"; if that fails, the
// next root of the same name is tried. A name without an inner slash matches at any depth, the
// oldest object first, even when written "/Board".
GameObject* Scene::Lookup(std::string_view path, bool activeOnly) const {
    while (path.starts_with('/')) path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != rootName) continue;
            GameObject* found = root->FindChild(path.substr(slash + 1));
            if (found && (!activeOnly || found->activeInHierarchy())) return found;
        }
        return nullptr;
    }
    for (const auto& object : objects_) {
        if (object->name() == path && (!activeOnly || object->activeInHierarchy())) return object.get();
    }
    return nullptr;
}

// --- life cycle ---------------------------------------------------------------

void Scene::AttachComponent(Component* component) {
    GameObject& object = component->gameObject();
    if (object.destroying_) {
        // Added to an object on its way out: it goes with it, unannounced.
        component->destroying_ = component->retired_ = true;
        return;
    }
    if (component->WantsUpdate()) component->SetWantsUpdate(true);
    // On an inactive object even Awake waits, until PropagateActivity reaches the component.
    if (object.activeInHierarchy()) Activate(component);
}

void Scene::Activate(Component* component) {
    if (component->destroying_) return;
    // Awake runs once, and also for a disabled component, because enabled_ is tested only
    // afterwards.
    if (!component->awoken_) {
        component->awoken_ = true;
        component->Awake();
    }
    // Everything is tested again here since Awake may have disabled or destroyed the component or
    // switched its object off.
    if (component->enabled_ && !component->live_ && !component->destroying_ &&
        component->gameObject().activeInHierarchy()) {
        component->live_ = true;
        component->OnEnable();
    }
    // OnEnable may have undone live_, so it is read afresh. started_ keeps a component that is
    // enabled again from getting a second Start.
    if (component->live_ && !component->started_ && !component->startQueued_) {
        component->startQueued_ = true;
        startQueue_.push_back(component);
    }
}

// A queued Start is left in the queue; RunStarts drops it if the component is still not live by
// then.
void Scene::Deactivate(Component* component) {
    if (!component->live_) return;
    component->live_ = false;
    component->OnDisable();
    component->StopAllRoutines();
}

void Scene::PropagateActivity(GameObject* object, bool active) {
    // By index: the callbacks may add components or children.
    for (std::size_t i = 0; i < object->components_.size(); ++i) {
        Component* component = object->components_[i].get();
        if (active) {
            Activate(component);
        } else {
            Deactivate(component);
        }
    }
    for (std::size_t i = 0; i < object->children_.size(); ++i) {
        GameObject* child = object->children_[i];
        // A child switched off itself was inactive before and stays so, whatever its parent does,
        // so its subtree is skipped.
        if (child->activeSelf_) PropagateActivity(child, active);
    }
}

void Scene::CountUpdater(Component* component, bool wants) {
    if (wants) {
        ++updatingCount_;
        // A component that stops and resumes before the next flush is still listed, so it keeps
        // its place and is not updated twice a frame.
        if (!component->inUpdateList_) {
            component->inUpdateList_ = true;
            updaters_.push_back(component);
        }
    } else {
        --updatingCount_;
        // The entry stays for now: erasing it here could shift the list under the loop in
        // RunStartsAndUpdates.
        updaterStopped_ = true;
    }
}

void Scene::RunStartsAndUpdates() {
    if (!startQueue_.empty()) RunStarts();

    // Components added during this pass update from the next frame on.
    const std::size_t count = updaters_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updaters_[i];
        // An earlier Update in this pass may have stopped, disabled or destroyed this component,
        // so its state is read just before the call.
        if (component->updating_ && component->started_ && component->live_ && !component->destroying_) {
            component->Update();
        }
    }
}

void Scene::RunStarts() {
    startBatch_.clear();
    // A Start that activates other components fills the emptied queue, so their Starts wait for
    // the next call and this loop's vector does not grow.
    startBatch_.swap(startQueue_);
    for (Component* component : startBatch_) {
        // Cleared before the skip below, so a component switched off before its Start can be
        // queued again when it comes back.
        component->startQueued_ = false;
        if (component->started_ || component->destroying_ || !component->live_) continue;
        component->started_ = true;
        component->Start();
    }
    startBatch_.clear();
}

// --- destruction ----------------------------------------------------------------

void Scene::Retire(Component* component) {
    if (component->retired_) return;
    // Set before the callbacks, so reaching the component again through its object does nothing.
    component->retired_ = true;
    if (component->live_) {
        component->live_ = false;
        component->OnDisable();
    }
    // A component that never awoke, its object never having been active, gets no OnDestroy.
    if (component->awoken_) component->OnDestroy();
    component->StopAllRoutines();
    if (component->updating_) component->SetWantsUpdate(false);
}

void Scene::RetireTree(GameObject* object) {
    if (object->retired_) return;
    object->retired_ = true;
    for (std::size_t i = 0; i < object->components_.size(); ++i) Retire(object->components_[i].get());
    for (std::size_t i = 0; i < object->children_.size(); ++i) RetireTree(object->children_[i]);
}

void Scene::FlushPending() {
    // OnDestroy may destroy more; repeat until nothing is left to do.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        // The batch is moved out first, so whatever the callbacks destroy collects in the emptied
        // lists for the next round.
        const std::vector<Component*> components = std::move(pendingComponents_);
        pendingComponents_.clear();
        const std::vector<GameObject*> objects = std::move(pendingObjects_);
        pendingObjects_.clear();

        // Callbacks for the whole batch run before any of it is deleted, so an OnDestroy can still
        // reach other objects in the batch.
        for (Component* component : components) Retire(component);
        for (GameObject* object : objects) RetireTree(object);

        auto retiredComponent = [](Component* c) { return c->retired_; };
        // Both lists must lose these pointers before the erasures below free the components.
        std::erase_if(startQueue_, retiredComponent);
        std::erase_if(updaters_, retiredComponent);

        for (Component* component : components) {
            GameObject& owner = component->gameObject();
            if (owner.retired_) continue;  // deleted with its object below
            std::erase_if(owner.components_, [component](const auto& c) { return c.get() == component; });
        }
        for (GameObject* object : objects) {
            // Only the top of a dying tree is unlinked from a surviving parent or the roots;
            // inside the tree, both ends of the link go together.
            if (!object->parent_ || !object->parent_->retired_) object->DetachFromParent();
        }
        std::erase_if(objects_, [](const auto& object) { return object->retired_; });
    }
    // Components that stopped updating leave the list; the rest have nothing to do.
    if (!updaterStopped_) return;
    updaterStopped_ = false;
    // These components live on, so inUpdateList_ is cleared to let CountUpdater list them again.
    std::erase_if(updaters_, [](Component* c) {
        if (c->updating_) return false;
        c->inUpdateList_ = false;
        return true;
    });
}

void Scene::DestroyAllExceptPersistent() {
    for (GameObject* root : std::vector<GameObject*>(roots_)) {
        if (!root->persistent_) Destroy(root);
    }
    FlushDestroyed();
}

}  // namespace crumb
