#pragma once

#include "engine/FrameSystem.h"
#include "online/FBController.h"
#include "online/GooglePlayServiceManager.h"
#include "online/LinkOpener.h"
#include "online/LocalSocialSdk.h"
#include "online/Moregame.h"
#include "online/OneSignalService.h"
#include "online/RateController.h"
#include "online/RequestQueue.h"
#include "online/WWWServer.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace crumb {

class BoardAudio;
class Game;
class GameData;
class HttpClient;
class MissionReports;
class Preferences;
class Settings;

// Everything the game does online, for one run: the score server client,
// the social login with its friends, the game services, the more-games feed,
// the rating prompt and push. One frame system moves their requests along
// after the HTTP client's polling; none of them is ever waited on.
class OnlineServices final : public FrameSystem {
public:
    struct Wiring {
        BoardAudio* audio = nullptr;
        MissionReports* missions = nullptr;
    };
    OnlineServices(HttpClient& http, GameData& data, const Settings& settings, Preferences& prefs, Wiring wiring);
    ~OnlineServices() override;
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    // Registers with the game (after the HTTP polling) and starts what starts
    // with the game: the session of the saved account, the game services,
    // push.
    void Attach(Game& game);
    // The game went to the background or came back.
    void SetBackground(bool background);

    WWWServer& scores() { return *scores_; }
    SocialSdk& sdk() { return *sdk_; }
    FBController& social() { return *social_; }
    GooglePlayServiceManager& gameServices() { return *gameServices_; }
    Moregame& moreGames() { return *moreGames_; }
    RateController& rate() { return *rate_; }
    OneSignalService& push() { return *push_; }
    LinkOpener& links() { return *links_; }
    int maxLevel() const { return maxLevel_; }

    // Where each friend has got to (their current level), found once per
    // friends list and refreshed when older than a minute; `done` runs with
    // what is known, at once when it is fresh.
    void FriendLevelsThen(std::function<void(const std::map<std::string, int>&)> done);

    void OnFrame(Tick tick) override;
    Tick NextDueTick() override;

private:
    std::size_t InFlight() const;

    Game* game_ = nullptr;
    Tick lastTick_ = 0;
    int maxLevel_ = 100;
    std::unique_ptr<RequestQueue> pictures_;
    std::unique_ptr<WWWServer> scores_;
    std::unique_ptr<LocalSocialSdk> sdk_;
    std::unique_ptr<FBController> social_;
    std::unique_ptr<DesktopLinkOpener> links_;
    std::unique_ptr<GooglePlayServiceManager> gameServices_;
    std::unique_ptr<Moregame> moreGames_;
    std::unique_ptr<RateController> rate_;
    std::unique_ptr<OneSignalService> push_;

    std::map<std::string, int> friendLevels_;
    std::uint64_t friendLevelsVersion_ = 0;
    std::chrono::steady_clock::time_point friendLevelsTime_{};
    bool friendLevelsKnown_ = false;
    bool searching_ = false;
    std::vector<std::function<void(const std::map<std::string, int>&)>> friendLevelWaiters_;
};

// The social profile service's address for a score server base URL: its
// scheme, host and port ("http://127.0.0.1:8080/face.php?" gives
// "http://127.0.0.1:8080").
std::string ServiceRootOf(const std::string& baseUrl);

}  // namespace crumb
