#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"

#include <array>

namespace crumb {

class Scene;
class UIAds;

// The coin shop's actions: coins for a rewarded video, the first-login
// coins, and the coin labels of whatever screen is showing. The first one
// made is `instance`.
class ShopManager : public Component {
public:
    static Handle<ShopManager> instance;
    static constexpr float kGuardSeconds = 1.0f;

    bool clicking = false;
    UIAds* ads = nullptr;  // the rewarded videos; none: no video to offer

    void WatchVideoForCoinButtonClick();
    void FbLoginPlusCoin();
    void UpdateCoinAmountLabel();

    // Every coin and stock label that shows on `scene`: the map's counter,
    // the open shop's, the lose popup's.
    static void RefreshLabels(Scene& scene);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void AddCoins(int coins, const char* why);
    Routine ClearClicking(RoutineName = "ShopManager.ClearClicking");
};

// The map's coin shop: the coins, free coins for a video, and every booster
// with its stock and a button that opens its purchase popup.
class UIShopPopupMap : public Component {
public:
    static constexpr const char* kCloneName = "ShopPopupMap(Clone)";
    ObjectHandle topBar;
    Handle<Text> coinAmount;
    std::array<Handle<Text>, 8> stocks{};

    void UpdateLabels();

protected:
    void Start() override;
};

// The level's coin shop (opened when keep playing needs more coins).
class UIShopPopupPlay : public Component {
public:
    static constexpr const char* kCloneName = "ShopPopup(Clone)";
    Handle<Text> coinAmount;
    void UpdateCoinAmountLabel();

protected:
    void Start() override { UpdateCoinAmountLabel(); }
};

}  // namespace crumb
