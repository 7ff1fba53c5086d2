/*
 * Adds the online parts to screens that are built elsewhere: friend markers and a button on a
 * finished map, a rate prompt in the map's setup, and a leaderboard in the level popup. The map
 * and popup functions skip a part whose parent object is not found. The rate and leaderboard
 * callbacks keep a reference to the OnlineServices, which has to outlive them.
 */
#include "app/OnlineScreens.h"

#include "engine/GameObject.h"
#include "engine/Game.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "level/LevelLoader.h"
#include "map/MapScene.h"
#include "model/Configure.h"
#include "online/OnlinePopups.h"
#include "online/OnlineServices.h"
#include "online/OnlineViews.h"

namespace crumb {

void AddOnlineToMap(Scene& scene, OnlineServices& online) {
    MapScene* map = MapScene::Find(scene);
    if (!map) return;
    if (GameObject* content = map->scrollContent.Get())
        if (GameObject* friends = content->FindChild("Friends")) {
            const Handle<MapScene> owner = map;
            // Positions are looked up through a handle, so a call after the map is gone gives the
            // zero point.
            AddFriendMarkers(*friends, online, [owner](int level) {
                return owner ? owner->layout().LevelPosition(level) : Vec2{};
            });
        }
    // Above the settings button, as the button back to the current level
    // stands above the shop.
    if (GameObject* settings = scene.Find("Canvas/BottomBar/SettingsButton")) {
        const Vec3 at = settings->transform().localPosition;
        AddMoreGamesButton(scene, *settings->parent(), online.moreGames(), {at.x, at.y + 150.0f});
    }
    online.social().RestoreSession();
}

void SetRatePrompt(MapSetup& setup, OnlineServices& online) {
    setup.ratePrompt = [&online](Scene& scene, int openedLevel) {
        if (!online.rate().ShouldOffer(openedLevel)) return false;
        // Set again at each offer, so the label updated belongs to the scene the popup opens in.
        online.rate().UpdateCoinAmountLabel = [&scene] {
            if (MapScene* map = MapScene::Find(scene)) map->UpdateCoinAmountLabel();
        };
        OpenRatePopup(scene, online.rate(), online.rate().Coins());
        return true;
    };
}

void AddLeaderboardToLevelPopup(ResourceCatalogue& resources, OnlineServices& online) {
    const ResourceTemplate* level = resources.Find(MapScene::kLevelPopup);
    if (!level) return;
    // Wraps a copy whose build runs the earlier one first and then fills in its popup. The level
    // popup has to be registered before this runs, or nothing is added.
    ResourceTemplate wrapped = *level;
    wrapped.build = [build = level->build, &online](Scene& scene, ObjectHandle parent) {
        ObjectHandle popup = build(scene, parent);
        const Configure* configure = Configure::instance;
        GameObject* place = popup ? popup->FindChild("FBLeaderboard") : nullptr;
        // The switch is read at each build, not at registration.
        if (place && configure && configure->FBLeaderboard)
            BuildFBLeaderboardPanel(scene, *place, online, LevelLoader::instance ? LevelLoader::instance->level : 0);
        return popup;
    };
    resources.Register(MapScene::kLevelPopup, std::move(wrapped));
}

}  // namespace crumb
