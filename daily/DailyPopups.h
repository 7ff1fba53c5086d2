#pragma once

#include "daily/DailyServices.h"
#include "daily/DailySettings.h"
#include "engine/Handle.h"

#include <functional>

// The popups of the daily features, each opened by one call from the map.
// Every popup is made under the scene's "Canvas", named after its template
// with "(Clone)", grows open over a dimmed background and closes with its
// close button (ui/Popup). A popup that is open already is not opened twice:
// the call returns the open one.

namespace crumb {

class DailyMission;
class GameObject;
class Scene;
class UIAds;

struct DailyPopupHooks {
    // Called after coins or boosters were paid: the map refreshes its labels.
    std::function<void()> coinsChanged;
    // The rewarded video of the gift (the services table's ads); without it
    // the video button says no video is ready.
    UIAds* ads = nullptr;
};

// "PopupDailyMission(Clone)": the day's six missions with their claim buttons.
ObjectHandle OpenDailyMissionPopup(Scene& scene, DailyMission& missions, DailyPopupHooks hooks = {});
// "DailyRewardPopup(Clone)": the daily reward's tiles, countdown and claim.
ObjectHandle OpenDailyRewardPopup(Scene& scene, const DailySettings& settings, DailyServices services = {},
                                  DailyPopupHooks hooks = {});
// "DailyGiftPopup(Clone)": the gift calendar; opening it on a new day pays.
ObjectHandle OpenDailyGiftPopup(Scene& scene, DailyServices services = {}, DailyPopupHooks hooks = {});
// "DailyWheelPopup(Clone)": the lucky wheel and its free spin.
ObjectHandle OpenDailyWheelPopup(Scene& scene, const DailySettings& settings, DailyServices services = {},
                                 DailyPopupHooks hooks = {});

// A red mark on `button` (a child named "Badge", top right) shown while
// `waiting` says so, checked twice a second: the missions button's "a reward
// waits" and, if the map likes, the daily buttons' "ready".
void AddDailyBadge(Scene& scene, GameObject& button, std::function<bool()> waiting);
// What the badges ask.
bool DailyMissionRewardWaits(const DailyMission& missions);
bool DailyRewardReady(const DailySettings& settings, DailyServices services = {});
bool DailyGiftReady(DailyServices services = {});
bool DailyWheelReady(const DailySettings& settings, DailyServices services = {});

}  // namespace crumb
