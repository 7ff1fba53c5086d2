/*
 * Turns a back press into a press on a button already on the screen, so that button's own
 * listeners do the closing or pausing and no popup or pause state is kept here.
 */
#include "screen/LevelBackKey.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/AnimatedButton.h"
#include "ui/TopPopup.h"

namespace crumb {
namespace {

// The button as a finger would find it: shown and taking presses.
AnimatedButton* Pressable(GameObject* object) {
    AnimatedButton* button = object ? object->GetComponent<AnimatedButton>() : nullptr;
    return button && button->interactable && button->isActiveAndEnabled() ? button : nullptr;
}

}  // namespace

LevelBackKey::LevelBackKey(Game& game) : game_(game) { game_.AddSystem(*this, FramePhase::Late); }

LevelBackKey::~LevelBackKey() { game_.RemoveSystem(*this); }

void LevelBackKey::OnFrame(Tick) {
    if (!game_.input().BackPressed()) return;
    Scene& scene = game_.scene();
    if (GameObject* popup = TopPopup(scene)) {
        if (AnimatedButton* close = Pressable(popup->FindChild("CloseButton"))) {
            Log().info("Back: closing {}", popup->name());
            close->Press();
        }
        // This return stands outside the button check, so a popup whose close button is missing or
        // disabled still uses up the key and the level is not paused behind it.
        return;
    }
    if (AnimatedButton* pause = Pressable(scene.Find("Canvas/UITop/PauseButton"))) {
        Log().info("Back on the level: pause");
        pause->Press();
    }
}

}  // namespace crumb
