#pragma once

#include "engine/FrameSystem.h"
#include "engine/Preferences.h"

namespace crumb {

// Saves a preference store at the end of any frame that changed it. Register
// it in the Late phase, so changes made while objects are destroyed count:
//   game.AddSystem(saving, FramePhase::Late);
class PreferencesSaving final : public FrameSystem {
public:
    explicit PreferencesSaving(Preferences& store) : store_(store) {}

    void OnFrame(Tick tick) override {
        lastTick_ = tick;
        store_.SaveIfDirty();
    }
    Tick NextDueTick() override { return store_.SavePending() ? lastTick_ + 1 : kNeverTick; }

private:
    Preferences& store_;
    Tick lastTick_ = 0;
};

}  // namespace crumb
