#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace crumb {

class Scene;

// The fade between scenes: a cover of the fade colour grows opaque over half
// the duration, the next scene loads under it, and it clears over the other
// half. The cover lives on "TransitionCanvas", which survives the change.
class Transition : public Component {
public:
    static constexpr const char* kObjectName = "Transition";
    static constexpr const char* kCanvasName = "TransitionCanvas";
    static constexpr const char* kOverlayName = "Background Layer";

    static ObjectHandle m_canvas;
    ObjectHandle m_overlay;

    // Starts a fade to the scene `level`. With loadScene false the screen
    // stays covered (the caller loads the scene itself later).
    static void LoadLevel(Scene& scene, std::string level, float duration, Color color, bool loadScene);

private:
    Routine Fade(std::string level, float duration, Color color, bool loadScene,
                 RoutineName = "Transition.Fade");
    void SetOpacity(ObjectHandle object, float opacity) const;

    ObjectHandle loading_;
    ObjectHandle tip_;
};

// A fade's settings, as a button or a popup carries them.
class SceneTransition : public Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 1.0f;
    Color color = Color::Black();

    void PerformTransition(bool loadScene = true);
};

}  // namespace crumb
