#pragma once

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace crumb {

// The pattern of the game's long-lived managers: the first one created
// becomes `instance`; a later one destroys its own object at once and tells
// the caller to stop. Call it first thing in Awake:
//   void Awake() override {
//       if (!ClaimInstance(instance, this)) return;
//       DontDestroyOnLoad(&gameObject());
//       ...
//   }
template <class T>
bool ClaimInstance(Handle<T>& instance, T* self) {
    if (instance && instance.Get() != self) {
        Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

}  // namespace crumb
