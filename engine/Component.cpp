/*
 * Passes a component's requests on to its object, its scene and the scene's scheduler. Enabling
 * goes through the scene, while disabling calls OnDisable directly. The scheduler runs the
 * routines, and routines_ ties them to this component so they can be stopped together.
 */
#include "engine/Component.h"

#include "engine/Log.h"
#include "engine/Scene.h"

namespace crumb {

Component::~Component() {
    // Without an object there is no scene, and so no scheduler to reach.
    if (gameObject_) StopAllRoutines();
}

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && !retired_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // live_ drops before the hook runs, so an OnDisable that enables the component again finds it
    // already off.
    if (!enabled && live_) {
        live_ = false;
        OnDisable();
    } else if (enabled && gameObject_->activeInHierarchy()) {
        scene().Activate(this);
    }
}

void Component::SetWantsUpdate(bool wants) {
    // After OnDestroy updates can still be turned off, but not on again.
    if (wants && retired_) return;
    if (updating_ == wants) return;
    updating_ = wants;
    scene().CountUpdater(this, wants);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroying_ || !gameObject_->activeInHierarchy()) {
        Log().warn("Routine {} not started: {} is {}", routine.Name(), name(), destroying_ ? "destroyed" : "inactive");
        return {};
    }
    return scene().scheduler().Start(std::move(routine), &routines_);
}

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    return StartRoutine(std::move(routine).Named(std::move(name)));
}

void Component::StopRoutine(RoutineHandle handle) { scene().scheduler().Stop(handle); }

void Component::StopAllRoutines() { scene().scheduler().StopAll(routines_); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return scene().scheduler().IsAlive(handle); }

}  // namespace crumb
