#pragma once

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

#include <string>

namespace crumb {

class GameObject;
class Scene;
struct Transform;

// Behaviour attached to a scene object. The scene calls, in this order:
//   Awake      once, when the component is added to an active object (or when
//              its object first becomes active);
//   OnEnable   whenever it becomes active and enabled;
//   Start      once, at the start of the Update phase of the next frame,
//              before the component's first Update;
//   Update     every frame, only for components that want per-frame work
//              (WantsUpdate() or SetWantsUpdate(true)): the headless runner
//              can jump over ticks only while no component wants them;
//   OnDisable  whenever it stops being active and enabled;
//   OnDestroy  at the end of the frame in which it or its object was destroyed.
// Routines started on a component die with it, and also when its object is
// deactivated, as they do in the engines the game's logic was designed on.
class Component : public Entity {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroying() const { return destroying_; }

    // Turns per-frame Update calls on or off at run time.
    void SetWantsUpdate(bool wants);
    bool wantsUpdateNow() const { return updating_; }

    // Runs the routine's first step at once and returns a handle that stops it.
    // Refused (empty handle, one log line) on an inactive or dying component.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(Routine routine, std::string name);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual bool WantsUpdate() const { return false; }
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    RoutineOwner routines_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;         // OnEnable called, OnDisable not yet
    bool started_ = false;
    bool startQueued_ = false;
    bool updating_ = false;
    bool inUpdateList_ = false;
    bool destroying_ = false;
    bool retired_ = false;      // OnDestroy done
};

}  // namespace crumb

#include "engine/GameObject.h"
