#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "model/Kinds.h"

#include <functional>
#include <string>

namespace crumb {

class AnimatedButton;

// One level button of the map: its number, its background by status
// (CURRENT, OPENED, LOCKED) and the three stars of the best result.
class UILevel : public Component {
public:
    int level = 0;
    MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
    Handle<Image> background;
    Handle<Text> number;
    Handle<Image> star1;
    Handle<Image> star2;
    Handle<Image> star3;
    std::string openedBackgroundSprite = "UI/Map/level_opened";
    std::string currentBackgroundSprite = "UI/Map/level_current";
    std::string lockedBackgroundSprite = "UI/Map/level_locked";
    std::string starGoldSprite;
    std::string starGreySprite = "UI/HUD/star_grey";
    Handle<AnimatedButton> button;
    // What an open level's press does (the map loads it and opens its popup).
    std::function<void(int level)> open;

    // Shows the button for the player's opened level and this level's stored
    // stars; `maxLevel` is the last level (its stars show even while current).
    void Show(int openedLevel, int stars, int maxLevel);

    // The press: the click sound; a locked button shakes and goes no further.
    void LevelClick();

protected:
    void Start() override;

private:
    void ShowStars(int stars);
};

}  // namespace crumb
