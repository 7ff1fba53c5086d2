#include "app/ServicesTable.h"

#include "app/GameSession.h"
#include "engine/Game.h"
#include "engine/Preferences.h"
#include "model/Configure.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"

namespace crumb {

ServicesTable::ServicesTable(Game& game, GameSession& session) : ads_(game.scene()) {
    if (Configure* configure = Configure::instance) lives_.emplace(*configure, GamePreferences());
    table_.progress = GameData::instance;
    table_.lives = lives_ ? &*lives_ : nullptr;
    table_.audio = &session.boardAudio();
    table_.ads = &ads_;
    table_.login = &login_;
    table_.scoreServer = &scoreServer_;
    table_.gameServices = &gameServices_;
    table_.missions = &missions_;
    table_.tutorial = &tutorial_;
    table_.share = &share_;
}

}  // namespace crumb
