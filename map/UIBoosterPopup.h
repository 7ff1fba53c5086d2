#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"
#include "model/Kinds.h"

namespace crumb {

class PopupOpener;

// The purchase popup of one booster: two packages for coins. A begin
// booster bought from the level popup is selected there at once; an in-level
// booster bought during play is made active and the board waits for its
// touch. Too few coins open the coin shop instead.
class UIBoosterPopup : public Component {
public:
    static constexpr float kGuardSeconds = 1.0f;

    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    Handle<Text> cost1;
    Handle<Text> cost2;
    Handle<Text> stockText;
    bool clicking = false;
    Handle<PopupOpener> shopPopup;

    void BuyButtonClick(int package);
    // The in-level popups hand the turn back to the board.
    void CloseButtonClick();

    // The popup's name once open ("BeginBooster1Popup(Clone)").
    static std::string CloneName(BOOSTER_TYPE type);

protected:
    void Start() override;

private:
    void ShowStock();
    void AfterBeginPurchase(int stock);
    void AfterInLevelPurchase();
    Routine ClearClicking(RoutineName = "UIBoosterPopup.ClearClicking");
};

}  // namespace crumb
