#pragma once

#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/Vec.h"
#include "model/MissionKinds.h"
#include "ui/TextWrap.h"
#include "ui/Widgets.h"

#include <string>
#include <string_view>

// What the daily popups share: their frame, buttons, colours and icons.

namespace crumb {

class AnimatedButton;
class Component;
class GameObject;
class Image;
class Scene;
class Text;

namespace daily_ui {

// Brown text on the cream panels reads at about 11:1; white text carries a
// dark rim on coloured buttons and tiles.
inline constexpr Color kBrown{0.36f, 0.2f, 0.1f, 1.0f};
inline constexpr Color kCream{1.0f, 0.97f, 0.9f, 1.0f};
inline constexpr Color kPaidTint{0.62f, 0.92f, 0.6f, 1.0f};
inline constexpr Color kClaimableTint{1.0f, 0.88f, 0.35f, 1.0f};

// A popup's root under the canvas, named `cloneName`, with its frame, title
// ribbon and close button; inactive until Show. Null when one of that name
// is already open (its handle goes to `open`).
GameObject* PopupRoot(Scene& scene, std::string_view cloneName, std::string_view title, Vec2 frameSize,
                      ObjectHandle& open);
// Activates the root and plays the popup's opening, as the popup opener does.
ObjectHandle Show(GameObject& root);

// Buttons, labels and the click as every popup of the game has them.
using crumb::AddButton;
using crumb::AddLabel;
using crumb::ClickSound;

// Spending and granting buttons take one press a second.
class PressGuard {
public:
    static constexpr double kSeconds = 1.0;
    // True for a press that counts; `component` tells the game time.
    bool Pass(const Component& component);

private:
    double last_ = -1e9;
};

// Pictures of mission kinds and rewards.
std::string MissionIcon(const Scene& scene, MISSION_TYPE type);
std::string RewardIcon(MISSION_REWARD_TYPE type);
using crumb::WrapWords;
// A mission's description in the two lines its row has above the progress
// bar (a third would run into the bar): at the row's font size when it fits,
// else in a smaller one whose lines hold more letters.
struct FittedText {
    std::string text;
    int fontSize = 0;
};
FittedText MissionDescriptionLines(std::string_view description);

}  // namespace daily_ui
}  // namespace crumb
