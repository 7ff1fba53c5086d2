#pragma once

namespace crumb {

class ResourceCatalogue;

// The popup templates of the map and its shops: "Prefabs/MapScene/"
// LevelPopup, BeginBooster1Popup to BeginBooster3Popup, the five in-level
// booster popups, ShopPopupMap, LifePopup and SettingPopup; and for the
// level screen "Prefabs/PlayScene/Popup/" SingleBoosterPopup, RowBoosterPopup,
// ColumnBoosterPopup, RainbowBoosterPopup, OvenBoosterPopup and ShopPopup.
void RegisterMapPopups(ResourceCatalogue& resources);

}  // namespace crumb
