#pragma once

#include "engine/Handle.h"
#include "screen/UITarget.h"
#include "screen/UITop.h"

#include <array>

namespace crumb {

class ResourceCatalogue;
class Scene;
struct Services;

// The level screen's popup templates, laid out on the 720 x 1280 canvas:
// "Prefabs/PlayScene/Popup/WinPopup", ".../LosePopup", ".../EndGameBearPopup"
// and ".../SettingPopup". Each builds its object tree with its component and
// its buttons wired, and gives the popup the table's ads, share, missions and
// progress (an empty table: no ads, no sharing, no missions, the game's store).
void RegisterLevelPopups(ResourceCatalogue& resources, const Services& services);
void RegisterLevelPopups(ResourceCatalogue& resources);

struct LevelHud {
    Handle<UITop> top;
    Handle<UITarget> targets;
};
// The top bar and the target panel under the scene's "Canvas".
LevelHud BuildLevelHud(Scene& scene, UITopLevel level, std::array<UITargetSlot, 4> slots);

}  // namespace crumb
