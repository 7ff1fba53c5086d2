#include "app/ServicesTable.h"

#include "ads/AdServices.h"
#include "ads/IronsourceController.h"
#include "app/GameSession.h"
#include "daily/MissionTable.h"
#include "daily/PopupDailyMissionComplete.h"
#include "engine/Game.h"
#include "engine/Preferences.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"

namespace crumb {

namespace {

ProgressResults::Rules ResultRules() {
    const Configure* configure = Configure::instance;
    return {configure ? configure->maxLevel : 100, GameSettings().GetString("gameServices", "leaderboardId", "")};
}

}  // namespace

ServicesTable::ServicesTable(Game& game, GameSession& session)
    : daily_(MissionTable::Load(), DailyServices{}.WithDefaults()),
      progress_(nullptr, ResultRules(), {&scoreServer_, &login_, &gameServices_}),
      results_({&progress_, &missions_}) {
    if (Configure* configure = Configure::instance) lives_.emplace(*configure, GamePreferences());
    table_.progress = GameData::instance;
    table_.lives = lives_ ? &*lives_ : nullptr;
    table_.audio = &session.boardAudio();
    // The house ads stand in for the ad network; the gateway in front of them
    // keeps the schedule.
    table_.ads = StartHouseAds(game.scene(), GameSettings()).controller;
    table_.login = &login_;
    table_.scoreServer = &scoreServer_;
    table_.gameServices = &gameServices_;
    table_.missions = &dailyReports_;
    table_.dailyMissions = &daily_;
    // A mission done shows its toast over whatever scene is up.
    daily_.onToastQueued = [&game, this] { ShowMissionToast(game.scene(), daily_); };
    table_.tutorial = &tutorial_;
    table_.share = &share_;
    table_.social = &social_;
    table_.results = &results_;
    table_.stocks = &progress_;
}

}  // namespace crumb
