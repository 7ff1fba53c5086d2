#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>
#include <string_view>

namespace crumb {

class Popup;
class Scene;

// Opens a popup from its template under the object named "Canvas". The copy
// is named after the template plus "(Clone)", starts at scale 0 and grows
// through its own opening animation.
class PopupOpener : public Component {
public:
    PopupOpener() = default;
    explicit PopupOpener(std::string popupPrefab) : popupPrefab(std::move(popupPrefab)) {}

    std::string popupPrefab;  // the template's resource path
    ObjectHandle m_canvas;

    // The new popup, or an empty handle (and a log line) when the template
    // is unknown.
    ObjectHandle OpenPopup();

protected:
    void Awake() override;
};

// The same, without an opener object: what the board's popup calls use.
ObjectHandle OpenPopup(Scene& scene, std::string_view popupPrefab);
// Closes the popup named `cloneName` the way its close button does; a name
// that is not open is skipped.
void ClosePopup(Scene& scene, std::string_view cloneName);

}  // namespace crumb
