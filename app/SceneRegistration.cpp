#include "app/SceneRegistration.h"

#include "app/GameSession.h"
#include "app/PlaceholderScene.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "map/LevelChooser.h"
#include "model/Services.h"
#include "model/UIServices.h"
#include "ui/TouchRouter.h"

#include <filesystem>
#include <memory>
#include <string>

namespace crumb {
namespace {

// The levels the map offers: those shipped, one file each, numbered from 1.
int ShippedLevels() {
    int count = 0;
    while (std::filesystem::exists(AssetRoot() / "Levels" / (std::to_string(count + 1) + ".json"))) ++count;
    return count;
}

// Holds a scene's touch router for as long as the scene lives.
class InterfaceTouches : public Component {
public:
    explicit InterfaceTouches(std::unique_ptr<TouchRouter> router) : router_(std::move(router)) {}

private:
    std::unique_ptr<TouchRouter> router_;
};

// The touch router of a scene that is all interface (no board): without one
// a finger never reaches its buttons.
void AddTouchRouter(Scene& scene) {
    Game* game = scene.game();
    if (!game) return;
    auto router = std::make_unique<TouchRouter>(*game);
    router->Attach();
    scene.CreateObject("TouchRouter")->AddComponent<InterfaceTouches>(std::move(router));
}

}  // namespace

const char* FirstSceneName() { return kMapSceneName; }

void RegisterScenes(Game& game, GameSession& session, const Services& services, LevelLoader& loader,
                    const PlaySource& source) {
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
    // Leaving a level comes back here; a level from the map is a shipped one.
    game.scenes().Register(kMapSceneName, [&game, &session, &services, &loader](Scene& scene) {
        BuildLevelChooser(scene, ShippedLevels(), [&game, &loader](int level) {
            loader.level = level;
            game.scenes().LoadScene(kPlaySceneName);
        });
        AddTouchRouter(scene);
        session.OnSceneBuilt(scene);
        if (services.ads) services.ads->LoadBanner();
    });
}

}  // namespace crumb
