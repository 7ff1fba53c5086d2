#pragma once

#include "engine/Color.h"
#include "engine/Vec.h"
// The buttons, labels and popup frame these build on, and the click sound.
#include "ui/Widgets.h"

#include <functional>
#include <string>

namespace crumb {

// The pieces the online screens are built from, in the look of the game's
// other popups: a frame with a title ribbon and a close button, buttons with
// a label, brown text on the cream frame.
inline constexpr Color kOnlineInk{0.36f, 0.2f, 0.1f, 1.0f};

// A popup under the canvas, opened at once (it grows in). `onClose` runs
// when its close button is pressed, before it closes.
GameObject& OpenOnlinePopup(Scene& scene, const std::string& name, const std::string& title, Vec2 size,
                            std::function<void()> onClose = {});
AnimatedButton& AddLabelledButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& picture,
                                  Vec2 size, Vec2 at, const std::string& label, int fontSize = 36);
Text& AddInk(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int fontSize, Vec2 at);
// Closes the popup `object` belongs to (itself or a parent).
void CloseOwnPopup(GameObject& object);

}  // namespace crumb
