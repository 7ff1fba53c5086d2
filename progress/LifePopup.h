#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"

#include <functional>
#include <string>

namespace crumb {

class Configure;
class GameData;
class Preferences;

// The life popup of the map: all lives back for `cost` coins. The map gives
// it the calls that belong to the map (its coin label, its coin shop).
class LifePopup : public Component {
public:
    static constexpr const char* kShopPopupName = "ShopPopupMap(Clone)";

    struct MapCalls {
        std::function<void()> refreshCoins;  // the map's coin label
        std::function<void()> openShop;      // the map's coin shop popup
    };

    // Null pointers: the game's own GameData, Configure and preference store.
    explicit LifePopup(MapCalls map = {}, GameData* gameData = nullptr, Configure* configure = nullptr,
                       Preferences* store = nullptr);

    void RecoveryButtonClick();

    int cost = 0;
    std::string lifeRemain;
    Handle<Text> lifeRemainLabel;
    ObjectHandle recoveryButton;

private:
    MapCalls map_;
    GameData* gameData_;
    Configure* configure_;
    Preferences* store_;
};

}  // namespace crumb
