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
#include "map/ShopManager.h"
#include "online/OnlinePopups.h"
#include "progress/AudioManager.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"

namespace crumb {

namespace {

ProgressResults::Rules ResultRules() {
    const Configure* configure = Configure::instance;
    return {configure ? configure->maxLevel : 100, GameSettings().GetString("gameServices", "leaderboardId", "")};
}

std::unique_ptr<OnlineServices> MakeOnline(bool online, GameSession& session, OnlineServices::Wiring wiring) {
    if (!online || !GameData::instance) return nullptr;
    return std::make_unique<OnlineServices>(session.http(), *GameData::instance, GameSettings(), GamePreferences(), wiring);
}

// Called twice while the table is built, with the same arguments, so the progress and the table's
// own slots reach the same objects.
ProgressResults::Online OnlineOf(OnlineServices* online, StandInScoreServer& score, StandInLogin& login,
                                 StandInGameServices& games) {
    if (!online) return {&score, &login, &games};
    return {&online->scores(), &online->social(), &online->gameServices()};
}

}  // namespace

ServicesTable::ServicesTable(Game& game, GameSession& session, bool online)
    : daily_(MissionTable::Load(), DailyServices{}.WithDefaults()),
      online_(MakeOnline(online, session, {&session.boardAudio(), &dailyReports_})),
      progress_(nullptr, ResultRules(), OnlineOf(online_.get(), scoreServer_, login_, gameServices_)),
      results_({&progress_, &missions_}) {
    if (Configure* configure = Configure::instance) lives_.emplace(*configure, GamePreferences());
    table_.progress = GameData::instance;
    table_.lives = lives_ ? &*lives_ : nullptr;
    table_.audio = &session.boardAudio();
    // The house ads stand in for the ad network; the gateway in front of them
    // keeps the schedule.
    table_.ads = StartHouseAds(game.scene(), GameSettings()).controller;
    const ProgressResults::Online reached = OnlineOf(online_.get(), scoreServer_, login_, gameServices_);
    table_.login = reached.login;
    table_.scoreServer = reached.scoreServer;
    table_.gameServices = reached.gameServices;
    table_.missions = &dailyReports_;
    table_.dailyMissions = &daily_;
    // A mission done shows its toast over whatever scene is up.
    daily_.onToastQueued = [&game, this] { ShowMissionToast(game.scene(), daily_); };
    table_.tutorial = &tutorial_;
    table_.share = &share_;
    table_.results = &results_;
    table_.stocks = &progress_;
    // The two social classes are different types, so one side is cast to their shared base to give
    // the choice a single type.
    table_.social = online_ ? static_cast<UISocial*>(&online_->social()) : &social_;
    table_.leaderboards = online_ ? &online_->gameServices() : nullptr;
    table_.online = online_.get();
    if (online_) {
        // Questions and screens open over whatever scene is up.
        online_->social().askPlayer = [&game](const std::string& question, std::function<void(bool)> answer) {
            AskInPopup(game.scene(), question, "Merge", "Not now", std::move(answer));
        };
        // The amount is not used. The audio manager is looked up at the moment of payment, and
        // without one only the sound is left out.
        online_->social().onCoinsPaid = [&game](int) {
            if (AudioManager* audio = AudioManager::instance.Get()) audio->CoinAddAudio();
            ShopManager::RefreshLabels(game.scene());
        };
        online_->gameServices().showScreen = [&game, this](GooglePlayServiceManager::Screen screen) {
            OpenGameServicesScreen(game.scene(), online_->gameServices(), screen);
        };
        // Comes after the callbacks are set, so whatever attaching sets going finds them in place.
        online_->Attach(game);
    }
}

void ServicesTable::SetBackground(bool background) {
    if (online_) online_->SetBackground(background);
}

}  // namespace crumb
