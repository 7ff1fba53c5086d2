#pragma once

#include "engine/Vec.h"

#include <functional>
#include <string>

namespace crumb {

class AnimatedButton;
class GameObject;
class Popup;
class Scene;
class Text;

// The pieces the game's screens and popups are built from.

// A picture that reacts to presses.
AnimatedButton& AddButton(Scene& scene, GameObject& parent, std::string name, std::string picture, Vec2 size, Vec2 at);
// A label centred on a button (or any object): white with a dark rim.
Text& AddLabel(Scene& scene, GameObject& parent, std::string text, int fontSize, Vec2 at = {0, 4});

// The frame of the popup on `root`: the cream frame of `size`, the title on
// its ribbon and a close button at the top right. The close button plays
// the click, runs `onClose` when given, then closes `popup`.
AnimatedButton& AddPopupFrame(Scene& scene, GameObject& root, Popup& popup, const std::string& title, Vec2 size,
                              std::function<void()> onClose = {});

// The button-click sound, when the sound player is there.
void ClickSound();

}  // namespace crumb
