/*
 * Builds the parts of a run in the order they depend on each other, loads the first scene and
 * takes the parts down again. The scenes and popups registered by the constructor are given
 * references to the session, the services and the level loader, which therefore have to outlive
 * the scenes built from them.
 */
#include "app/GameRun.h"

#include "app/Automation.h"
#include "app/GameSession.h"
#include "app/OnlineScreens.h"
#include "app/SceneRegistration.h"
#include "app/ServicesTable.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/Log.h"
#include "engine/TickWallClock.h"
#include "level/LevelLoader.h"
#include "model/Settings.h"
#include "model/UIServices.h"
#include "screen/BoardCatalogue.h"
#include "map/MapPopups.h"
#include "screen/UILayouts.h"

namespace crumb {

GameRun::GameRun(Backend& backend, const PlaySource& source, const std::optional<RunClock>& clock,
                 const std::optional<std::string>& automationPath, bool online)
    : game_(std::make_unique<Game>(backend)), loader_(std::make_unique<LevelLoader>()) {
    // Before anything reads the time: the session's lives already do.
    if (clock) {
        clock_ = std::make_unique<TickWallClock>(game_->time(), clock->start, clock->utcOffset);
        installedClock_ = std::make_unique<ScopedWallClock>(*clock_);
    }
    RegisterBoardCatalogue(game_->resources(), game_->effects());
    session_ = std::make_unique<GameSession>(*game_, GameSettings(), DataDirectory::Path());
    table_ = std::make_unique<ServicesTable>(*game_, *session_, online);
    RegisterLevelPopups(game_->resources(), table_->services());
    RegisterMapPopups(game_->resources(), &table_->services());
    if (OnlineServices* online = table_->online()) AddLeaderboardToLevelPopup(game_->resources(), *online);
    RegisterScenes(*game_, *session_, table_->services(), *loader_, source, [this] { quitAsked_ = true; });
    if (automationPath) automation_ = std::make_unique<Automation>(*game_, *automationPath);
}

GameRun::~GameRun() {
    automation_.reset();
    // The lives are saved while the scene still holds the life bar.
    session_->Quit();
    // Quit has already run, so the session's own destructor will not save the lives again after
    // the scene's objects are gone.
    game_->scene().DestroyAllExceptPersistent();
    table_.reset();
    session_.reset();
    // What is not reset here goes in reverse order of declaration: the loader, the clock, then the
    // game whose time the clock reads.
    installedClock_.reset();
}

void GameRun::Start(const RecordingStart& start) {
    if (start.scene == kPlaySceneName) {
        // A level of 0 or below becomes 1. The loader is given the level before the scene load is
        // asked for.
        loader_->level = start.level > 0 ? start.level : 1;
        game_->scenes().LoadScene(kPlaySceneName);
        return;
    }
    const std::string scene = game_->scenes().Has(start.scene) ? start.scene : FirstSceneName();
    game_->scenes().LoadScene(scene);
}

void GameRun::SetBackground(bool background) {
    // A repeated report of the same state is dropped, so Pause and Resume strictly alternate,
    // starting with Pause.
    if (background == background_) return;
    background_ = background;
    background ? session_->Pause() : session_->Resume();
    table_->SetBackground(background);
    if (UIAds* ads = table_->services().ads) ads->OnApplicationPause(background);
}

}  // namespace crumb
