#pragma once

#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Handle.h"
#include "engine/Text.h"

#include <functional>

namespace crumb {

class GameData;
class UIAds;
class PopupOpener;
class SceneTransition;

// A press of a button that spends or grants counts once a second at most.
class UIPressGuard {
public:
    static constexpr float kSeconds = 1.0f;
    // True for a press that counts; presses within a second of it do not.
    bool Accept(GameUnits now);

private:
    GameUnits last_ = 0;
    bool pressed_ = false;
};

// The lose popup: five more moves for coins or for a rewarded video, a
// replay, or back to the map.
class UILosePopup : public Component {
public:
    static constexpr const char* kCloneName = "LosePopup(Clone)";
    static constexpr int kContinueMoves = 5;

    Handle<SceneTransition> toMap;
    Handle<Text> keepCost;
    Handle<Text> coinText;
    Handle<Text> skipCost;
    Handle<PopupOpener> shopPopup;
    // Says why keep playing did nothing when the coins are short and no
    // shop can open.
    Handle<Text> notice;
    int level = 0;                 // 0: the level loader's
    GameData* gameData = nullptr;  // null: the game's
    UIAds* ads = nullptr;          // null: no video to watch

    void KeepButtonClick();
    void SkipButtonClick();
    void ReplayButtonClick();
    void ExitButtonClick();

    // Five moves more: the board waits for the player again and the popup
    // closes. Nothing else of the level changes.
    static void Continue(Scene& scene);
    // Whether the scene's board stands lost, so that moves can be bought.
    static bool CanContinue(const Scene& scene);

protected:
    void Start() override;

private:
    GameData* Data() const;
    int KeepPlayingCost() const;

    UIPressGuard keepGuard_;
    UIPressGuard videoGuard_;
};

void ButtonClickSound();

// The player leaves a lost or unfinished level: the attempt costs one life,
// once, however many buttons lead out of it. Nothing is spent before the
// player's first move, outside a level (no board in the scene) or without
// the game's Configure.
void SpendAttemptLife(Scene& scene);
// Whether leaving now would spend a life: what the pause popup tells.
bool AttemptCostsALife(const Scene& scene);

}  // namespace crumb
