#pragma once

namespace crumb {

class GameObject;
class Scene;

// The popup drawn on top: the last shown "(Clone)" popup under the canvas
// that is not already closing; null when none is open.
GameObject* TopPopup(const Scene& scene);
// Closes that popup as its close button does; false when none is open.
bool CloseTopPopup(Scene& scene);

}  // namespace crumb
