/*
 * Draws one level button on the map and answers its press. Start reads the player's progress and
 * hands it to Show, which compares this level with the opened one, sets status and picks
 * background, number and stars to match. LevelClick relies on that status: a locked button
 * explains itself and shakes, while the others pass their level to the open callback.
 */
#include "map/UILevel.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"
#include "map/MapWidgets.h"
#include "model/Configure.h"
#include "progress/GameData.h"
#include "ui/AnimatedButton.h"

namespace crumb {

void UILevel::Start() {
    const GameData* data = GameData::instance;
    const int maxLevel = Configure::instance ? Configure::instance->maxLevel : 100;
    // Without saved data the opened level is 1 with no stars, so level 1 is current and the levels
    // after it are locked.
    Show(data ? data->GetOpendedLevel() : 1, data ? data->GetLevelStar(level) : 0, maxLevel);
}

void UILevel::Show(int openedLevel, int stars, int maxLevel) {
    // The gold picture comes from Configure unless one was set beforehand.
    if (starGoldSprite.empty()) starGoldSprite = Configure::StarGold();
    Image* picture = background.Get();
    Text* label = number.Get();
    if (label) label->text = std::to_string(level);
    // With opened level 12, button 11 is OPENED, 12 is CURRENT and 13 is LOCKED.
    if (level == openedLevel) {
        status = MAP_LEVEL_STATUS::CURRENT;
        if (picture) picture->picture = currentBackgroundSprite;
        if (label) label->gameObject().SetActive(true);
        // The last level has no next one to turn it from CURRENT into OPENED, so its stars must be
        // shown here or they would never appear.
        if (level == maxLevel) ShowStars(stars);
    } else if (level < openedLevel) {
        status = MAP_LEVEL_STATUS::OPENED;
        if (picture) picture->picture = openedBackgroundSprite;
        if (label) label->gameObject().SetActive(true);
        ShowStars(stars);
    } else {
        status = MAP_LEVEL_STATUS::LOCKED;
        if (picture) picture->picture = lockedBackgroundSprite;
        if (label) label->gameObject().SetActive(false);
        // Stars are hidden one by one, and a button made without some of them is fine.
        for (Handle<Image>* star : {&star1, &star2, &star3})
            if (Image* shown = star->Get()) shown->gameObject().SetActive(false);
    }
}

// 0 stars keep the pictures the button was made with.
void UILevel::ShowStars(int stars) {
    if (stars <= 0) return;
    Handle<Image>* marks[] = {&star1, &star2, &star3};
    for (int n = 0; n < 3; ++n) {
        Image* star = marks[n]->Get();
        if (!star) continue;
        star->gameObject().SetActive(true);
        // With 2 stars, n = 0 and 1 get the gold picture and n = 2 the grey one.
        star->picture = n < stars ? starGoldSprite : starGreySprite;
    }
}

void UILevel::LevelClick() {
    MapClickSound();
    // status starts as LOCKED, so a press before Show has run is treated as a press on a locked
    // level.
    if (status == MAP_LEVEL_STATUS::LOCKED) {
        Log().info("Level {} is locked: the current level comes first", level);
        ShowToast(scene(), "Win level " + std::to_string(level - 1) + " to open level " + std::to_string(level));
        if (Game* game = scene().game())
            game->tweens().Start(Tween::ShakePosition(&gameObject(), {10, 0, 0}, 0.3f).Name("LockedShake"));
        return;
    }
    if (open) open(level);
}

}  // namespace crumb
