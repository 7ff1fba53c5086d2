/*
 * Finds the open popup among the canvas's direct children and closes it on request.
 */
#include "ui/TopPopup.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "ui/Popup.h"
#include "ui/UICanvas.h"

namespace crumb {

GameObject* TopPopup(const Scene& scene) {
    GameObject* top = nullptr;
    const GameObject* canvas = scene.Find(kCanvasName);
    if (!canvas) return nullptr;
    for (GameObject* child : canvas->children()) {
        const Popup* popup = child->GetComponent<Popup>();
        // Later children draw over earlier ones, so the last match wins. A popup already closing
        // is skipped so the one beneath it can be found.
        if (popup && child->activeSelf() && !child->destroying() && !popup->closing() &&
            child->name().ends_with("(Clone)"))
            top = child;
    }
    return top;
}

bool CloseTopPopup(Scene& scene) {
    GameObject* top = TopPopup(scene);
    if (!top) return false;
    top->GetComponent<Popup>()->Close();
    return true;
}

}  // namespace crumb
