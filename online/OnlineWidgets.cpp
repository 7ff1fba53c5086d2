/*
 * Helpers that assemble popups and their contents for the online screens out of the shared
 * widgets, each returning the created object so the caller can keep building on it.
 */
#include "online/OnlineWidgets.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/UICanvas.h"

namespace crumb {

AnimatedButton& AddLabelledButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& picture,
                                  Vec2 size, Vec2 at, const std::string& label, int fontSize) {
    AnimatedButton& button = AddButton(scene, parent, name, picture, size, at);
    // An empty label adds no text object, which suits buttons whose picture says enough.
    if (!label.empty()) AddLabel(scene, button.gameObject(), label, fontSize);
    return button;
}

Text& AddInk(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int fontSize, Vec2 at) {
    return AddText(scene, parent, name, text, fontSize, at, kOnlineInk);
}

void CloseOwnPopup(GameObject& object) {
    // The walk starts at the object itself, so passing the popup's root works as well as passing a
    // nested button. Only the nearest popup closes, and without one nothing happens.
    for (GameObject* at = &object; at; at = at->parent())
        if (Popup* popup = at->GetComponent<Popup>()) {
            popup->Close();
            return;
        }
}

GameObject& OpenOnlinePopup(Scene& scene, const std::string& name, const std::string& title, Vec2 size,
                            std::function<void()> onClose) {
    GameObject& canvas = FindOrCreateCanvas(scene);
    GameObject* root = scene.CreateObject(name, &canvas);
    Popup* popup = root->AddComponent<Popup>();
    AddPopupFrame(scene, *root, *popup, title, size, std::move(onClose));
    // Scale zero is the starting point of the growing animation, so it is set before Open.
    root->transform().localScale = {0, 0, 0};
    root->SetAsLastSibling();
    popup->Open();
    return *root;
}

}  // namespace crumb
