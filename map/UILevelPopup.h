#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <array>

namespace crumb {

class PopupOpener;
class UIAds;
class SceneTransition;

// The level start popup: the level, its best stars, its cake and target, the
// three begin boosters to choose (or buy) for this start, and play. Play
// needs a life; without one the life popup opens instead.
class UILevelPopup : public Component {
public:
    static constexpr const char* kCloneName = "LevelPopup(Clone)";

    struct Slot {
        ObjectHandle tick;       // the selected mark
        ObjectHandle add;        // the plus shown at stock 0
        Handle<Text> number;     // the stock
        ObjectHandle booster;    // the booster's picture
        ObjectHandle locked;     // the lock cover
        Handle<Text> lockedText;
        Handle<PopupOpener> popup;  // the purchase popup
        bool avaialbe = false;
    };

    Handle<Text> levelText;
    Handle<Image> star1;
    Handle<Image> star2;
    Handle<Image> star3;
    Handle<Image> cake;
    Handle<Text> targetText;
    std::array<Slot, 3> slots{};
    Handle<SceneTransition> transition;
    Handle<PopupOpener> lifePopup;
    ObjectHandle FBLeaderboard;  // the friends' leaderboard panel's place
    UIAds* ads = nullptr;        // the banner is hidden for the level

    void PlayButtonClick();
    // A press on begin slot 1..3.
    void BeginBoosterClick(int booster);
    // After a purchase: the slot shows its new stock and is selected.
    void ShowBought(int slot, int stock);

    // The cake picture's resource path for a level's cake value.
    static std::string CakePath(int cake);

protected:
    void Start() override;

private:
    bool* Flag(int slot) const;
    void ShowSlot(int slot, int level);
    bool starting_ = false;
};

}  // namespace crumb
