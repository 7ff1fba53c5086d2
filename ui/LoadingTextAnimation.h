/*
 * Declares a component that builds its labels once in Awake, then shows them in turn from a
 * routine.
 */
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"

#include <deque>
#include <string>

namespace crumb {

// "Loading ." / ".." / "..." / ".." in turn every `delay` seconds while enabled.
class LoadingTextAnimation : public Component {
public:
    Handle<Text> loadingText;
    std::deque<std::string> loadingTextStates;
    float delay = 0.1f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Animate(RoutineName = "LoadingTextAnimation.Animate");
    // Kept so that OnDisable can stop the routine OnEnable started.
    RoutineHandle running_;
};

}  // namespace crumb
