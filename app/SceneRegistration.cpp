#include "app/SceneRegistration.h"

#include "app/GameSession.h"
#include "app/OnlineScreens.h"
#include "app/PlaceholderScene.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "map/MapScene.h"
#include "map/SplashScene.h"
#include "model/Services.h"
#include "model/UIServices.h"
#include "progress/GameData.h"
#include "screen/UIHelp.h"
#include "ui/TouchRouter.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace crumb {

int ShippedLevels() {
    int count = 0;
    while (std::filesystem::exists(AssetRoot() / "Levels" / (std::to_string(count + 1) + ".json"))) ++count;
    return count;
}

const char* FirstSceneName() { return kSplashScene; }

void RegisterScenes(Game& game, GameSession& session, const Services& services, LevelLoader& loader,
                    const PlaySource& source, std::function<void()> quit) {
    game.scenes().Register(kPlaceholderScene, [&session](Scene& scene) {
        BuildPlaceholderScene(scene);
        session.OnSceneBuilt(scene);
    });
    // The ad banner belongs to the map: hidden when a level starts, asked
    // for again when the map starts.
    game.scenes().Register(kPlaySceneName, [&session, &services, &loader, source](Scene& scene) {
        if (services.ads) services.ads->HideBanner();
        BuildPlayScene(scene, loader, source, services);
        session.OnSceneBuilt(scene);
    });
    game.scenes().Register(kSplashScene, [&session, &services, quit](Scene& scene) {
        BuildSplashScene(scene, &services, quit);
        session.OnSceneBuilt(scene);
    });
    // Leaving a level comes back here; a level from the map is a shipped one.
    game.scenes().Register(kMapSceneName, [&session, &services, &loader, quit](Scene& scene) {
        // The map's tutorial steps point at the begin boosters of a level's popup.
        auto tutorial = std::make_shared<Handle<UIHelp>>();
        MapSetup setup{&loader, ShippedLevels(), quit, &services, {}};
        if (services.online) SetRatePrompt(setup, *services.online);
        setup.levelPopupOpened = [tutorial](int level) {
            if (UIHelp* help = tutorial->Get()) help->ShowOnMap(level);
        };
        setup.beginBoosterPressed = [tutorial] {
            if (UIHelp* help = tutorial->Get(); help && help->current.Get()) help->SelfDisactive();
        };
        BuildMapScene(scene, std::move(setup));
        if (services.online) AddOnlineToMap(scene, *services.online);
        *tutorial = UIHelp::AddToMap(scene, GameData::instance ? GameData::instance->GetOpendedLevel() : 1);
        session.OnSceneBuilt(scene);
        if (services.ads) services.ads->LoadBanner();
    });
}

}  // namespace crumb
