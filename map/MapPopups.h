#pragma once

namespace crumb {

class ResourceCatalogue;
struct Services;

// The popup templates of the map and its shops: "Prefabs/MapScene/"
// LevelPopup, BeginBooster1Popup to BeginBooster3Popup, the five in-level
// booster popups, ShopPopupMap, LifePopup and SettingPopup; and for the
// level screen "Prefabs/PlayScene/Popup/" SingleBoosterPopup, RowBoosterPopup,
// ColumnBoosterPopup, RainbowBoosterPopup, OvenBoosterPopup and ShopPopup.
// The popups reach the ads, the social network and the leaderboards through
// `services`, which must outlive every scene (null, or a null entry: the
// buttons that need it are not shown).
void RegisterMapPopups(ResourceCatalogue& resources, const Services* services);

}  // namespace crumb
