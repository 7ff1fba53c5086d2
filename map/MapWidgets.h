#pragma once

#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/Vec.h"
#include "ui/Widgets.h"

#include <string>

namespace crumb {

class AnimatedButton;
class Game;
class GameObject;
class Scene;
class Text;

// The pieces the map's screens are built from: buttons with labels, popup
// frames with a title and a close button, and a short message ribbon.
inline constexpr Color kMapCream{1.0f, 0.96f, 0.86f, 1.0f};
inline constexpr Color kMapBrown{0.36f, 0.2f, 0.1f, 1.0f};
inline constexpr Color kMapInk{0.22f, 0.12f, 0.06f, 1.0f};

// The name of the message ribbon while it shows.
inline constexpr const char* kToastName = "Toast";
// The longest line of a toast, in letters, that its ribbon holds.
inline constexpr std::size_t kToastLineLength = 36;

// A popup's root, inactive until its builder is done so its components wake
// with their fields set: the frame, the title ribbon and a close button at
// the top right that closes it. `onClose` runs first when given.
GameObject& PopupFrame(Scene& scene, ObjectHandle parent, const char* name, const std::string& title,
                       Vec2 size = {640, 800});
AnimatedButton& CloseButtonOf(GameObject& popupRoot);

// A ribbon with a message over everything for a few seconds; a new message
// replaces the one showing. Logged too, so a test can read why.
void ShowToast(Scene& scene, const std::string& text);
// What the player is told when a login did not go through: cancelled, or
// failed in plain words. What went wrong, in the network's own words, goes to
// the log, where whoever runs the server can read it.
std::string LoginOutcomeText(const std::string& error);

// The button click sound (the map's screens call it by this name).
inline void MapClickSound() { ClickSound(); }

// Half the canvas height the screen shows (640 for a 9:16 screen): the map's
// bars sit at its top and bottom edges.
float VisibleCanvasHalfHeight(const Game& game, float matchWidthOrHeight = 0.5f);

// The canvas for a scene of the map: the object named "Canvas" with the
// fitting the window reads.
GameObject& AddFittedCanvas(Scene& scene);

}  // namespace crumb
