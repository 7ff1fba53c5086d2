/*
 * Makes a popup from its template under the canvas and hands it to its Popup component, which
 * plays the opening. The opener object and the board's calls share the free OpenPopup.
 */
#include "ui/PopupOpener.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/Popup.h"
#include "ui/UICanvas.h"

namespace crumb {

void PopupOpener::Awake() { m_canvas = scene().Find(kCanvasName); }

ObjectHandle PopupOpener::OpenPopup() {
    // The canvas may have been absent when Awake looked for it.
    if (!m_canvas) m_canvas = &FindOrCreateCanvas(scene());
    return crumb::OpenPopup(scene(), popupPrefab);
}

ObjectHandle OpenPopup(Scene& scene, std::string_view popupPrefab) {
    Game* game = scene.game();
    if (!game) {
        Log().error("Popup {} cannot open outside a game", popupPrefab);
        return {};
    }
    GameObject& canvas = FindOrCreateCanvas(scene);
    const ObjectHandle popup = game->resources().Instantiate(popupPrefab, scene, &canvas);
    if (!popup) return {};
    popup->SetActive(true);
    popup->transform().localScale = {0, 0, 0};
    // Must come before Open, which gives the background the popup's place among the siblings.
    popup->SetAsLastSibling();
    Popup* component = popup->GetComponent<Popup>();
    // A template without a Popup component gets a default one, so it opens and closes alike.
    if (!component) component = popup->AddComponent<Popup>();
    component->Open();
    return popup;
}

void ClosePopup(Scene& scene, std::string_view cloneName) {
    GameObject* popup = scene.Find(cloneName);
    if (!popup) return;
    if (Popup* component = popup->GetComponent<Popup>()) {
        component->Close();
    } else {
        crumb::Destroy(popup);
    }
}

}  // namespace crumb
