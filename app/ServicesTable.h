#pragma once

#include "app/ProgressResults.h"
#include "app/ResultListeners.h"
#include "app/StandInServices.h"
#include "daily/DailyMission.h"
#include "daily/DailyMissionReports.h"
#include "model/Services.h"
#include "model/UISocial.h"
#include "online/OnlineServices.h"
#include "progress/LifeService.h"

#include <memory>
#include <optional>

namespace crumb {

class Game;
class GameSession;

// Builds the game's one services table for a run and owns the services in it
// that nobody else owns: the stand-ins, the lives, and the listeners of a
// finished level (the progress, which posts to the online services, and the
// missions). The progress store and
// the sounds belong to the session, which must outlive the table; the table
// must outlive the scenes that were handed it.
class ServicesTable {
public:
    // `online` false: the stand-ins serve the score server, the login and
    // the game services, and nothing goes on the network (replays, tests).
    ServicesTable(Game& game, GameSession& session, bool online = true);
    ServicesTable(const ServicesTable&) = delete;
    ServicesTable& operator=(const ServicesTable&) = delete;

    const Services& services() const { return table_; }

    // The stand-ins, for tests and for the app to swap a real service in.
    // The missions stand-in hears of finished levels only; the board's
    // progress reports go to the day's missions.
    StandInMissions& missions() { return missions_; }
    DailyMission& dailyMissions() { return daily_; }
    StandInTutorial& tutorial() { return tutorial_; }
    StandInScoreServer& scoreServer() { return scoreServer_; }
    StandInLogin& login() { return login_; }
    StandInGameServices& gameServices() { return gameServices_; }
    StandInShare& share() { return share_; }
    // The social stand-in of an offline table.
    UILocalSocial& social() { return social_; }
    // The online services; null when the table was made offline.
    OnlineServices* online() { return online_.get(); }

    // The platform sent the game to, or brought it back from, the background.
    void SetBackground(bool background);

private:
    StandInMissions missions_;
    DailyMission daily_;
    DailyMissionReports dailyReports_{&daily_};
    StandInTutorial tutorial_;
    StandInScoreServer scoreServer_;
    StandInLogin login_;
    StandInGameServices gameServices_;
    StandInShare share_;
    UILocalSocial social_;
    std::unique_ptr<OnlineServices> online_;
    std::optional<LifeService> lives_;
    ProgressResults progress_;
    ResultListeners results_;
    Services table_;
};

}  // namespace crumb
