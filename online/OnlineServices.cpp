/*
 * Builds the online clients from the settings and moves their requests along from the frame loop.
 * Attach registers the object as a frame system; from then on OnFrame updates the clients, and
 * NextDueTick asks for the very next tick while a request is in flight or push is waiting.
 * FriendLevelsThen keeps a short-lived cache of friends' levels, tied to the version of the
 * friends list, and lets callers that arrive during a search share its result.
 */
#include "online/OnlineServices.h"

#include "engine/Game.h"
#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "online/FriendLevels.h"

namespace crumb {
namespace {

constexpr auto kFriendLevelsFresh = std::chrono::seconds(60);

}  // namespace

std::string ServiceRootOf(const std::string& baseUrl) {
    const auto scheme = baseUrl.find("://");
    if (scheme == std::string::npos) return {};
    const auto path = baseUrl.find('/', scheme + 3);
    return path == std::string::npos ? baseUrl : baseUrl.substr(0, path);
}

OnlineServices::OnlineServices(HttpClient& http, GameData& data, const Settings& settings, Preferences& prefs,
                               Wiring wiring) {
    WWWServer::Config score = WWWServer::FromSettings(settings);
    maxLevel_ = score.maxLevel;
    // Clamped to at least 1 ms, whatever the setting says.
    const std::chrono::milliseconds timeout{std::max(1, settings.GetInt("server", "timeoutMs", 10'000))};
    score.timeout = timeout;
    std::string service = settings.GetString("social", "serviceUrl", "");
    if (service.empty()) service = ServiceRootOf(score.baseUrl);
    pictures_ = std::make_unique<RequestQueue>(http, timeout);
    scores_ = std::make_unique<WWWServer>(http, data, score);
    sdk_ = std::make_unique<LocalSocialSdk>(http, service, settings.GetString("social", "profileId", ""), timeout);
    social_ = std::make_unique<FBController>(*sdk_, *scores_, *pictures_, prefs, FBController::FromSettings(settings), &data);
    links_ = std::make_unique<DesktopLinkOpener>(settings.GetBool("desktop", "openLinks", true));
    gameServices_ = std::make_unique<GooglePlayServiceManager>(prefs, GooglePlayServiceManager::FromSettings(settings),
                                                               wiring.missions);
    Moregame::Config feed = Moregame::FromSettings(settings);
    feed.timeout = timeout;
    moreGames_ = std::make_unique<Moregame>(http, feed, links_.get(), wiring.missions);
    rate_ = std::make_unique<RateController>(prefs, links_.get(), wiring.audio, RateController::FromSettings(settings), &data);
    push_ = std::make_unique<OneSignalService>(OneSignalService::FromSettings(settings));
    Log().info("Online: score server {}, profile service {}", score.baseUrl, service);
}

OnlineServices::~OnlineServices() {
    if (game_) game_->RemoveSystem(*this);
    // The queues end their requests with "cancelled" and run the handlers,
    // which reach the controller: it goes last, dropping what comes.
    social_->Close();
    // Reset here in the body, while the friend-level cache and its waiters still exist: they are
    // declared after the clients, so implicit destruction would take them first, and a search that
    // ends now still writes to them.
    moreGames_.reset();
    sdk_.reset();
    pictures_.reset();
    scores_.reset();
    social_.reset();
}

void OnlineServices::Attach(Game& game) {
    game_ = &game;
    game.AddSystem(*this, FramePhase::Input);
    social_->RestoreSession();
    gameServices_->Start();
    push_->Start();
}

// Hands push the seconds until lives are full, or -1 when none are missing. The timer covers the
// next life and the rest take a full period each: 2 of 5 lives, 600 on the timer and 30 minutes a
// life give 600 + 2 * 1800 = 4200.
void OnlineServices::SetBackground(bool background) {
    double seconds = -1.0;
    if (const Configure* c = Configure::instance; c && c->life < c->maxLife) {
        const double one = c->lifeRecoveryHour * 3600.0 + c->lifeRecoveryMinute * 60.0 + c->lifeRecoverySecond;
        seconds = std::max(0.0, static_cast<double>(c->timer)) + (c->maxLife - c->life - 1) * one;
    }
    push_->OnBackground(background, seconds);
}

std::size_t OnlineServices::InFlight() const {
    return pictures_->InFlight() + scores_->InFlight() + sdk_->InFlight() + moreGames_->InFlight();
}

void OnlineServices::OnFrame(Tick tick) {
    lastTick_ = tick;
    scores_->Update();
    sdk_->Update();
    pictures_->Update();
    moreGames_->Update();
    push_->Update();
}

Tick OnlineServices::NextDueTick() {
    return InFlight() > 0 || push_->Waiting() ? lastTick_ + 1 : kNeverTick;
}

void OnlineServices::FriendLevelsThen(std::function<void(const std::map<std::string, int>&)> done) {
    const bool fresh = friendLevelsKnown_ && friendLevelsVersion_ == social_->friendsVersion &&
                       std::chrono::steady_clock::now() - friendLevelsTime_ < kFriendLevelsFresh;
    if (fresh || social_->friends.empty()) {
        if (social_->friends.empty()) friendLevels_.clear();
        if (done) done(friendLevels_);
        return;
    }
    if (done) friendLevelWaiters_.push_back(std::move(done));
    if (searching_) return;
    searching_ = true;
    std::vector<std::string> ids;
    for (const FBFriend& f : social_->friends) ids.push_back(f.id);
    // Taken before the search, so if the friends change meanwhile the result is stored under the
    // old version and the next call searches again.
    const std::uint64_t version = social_->friendsVersion;
    // An empty optional means the request failed; an empty list means that nobody asked about has
    // a score on that level.
    const auto ask = [this](int level, const std::vector<std::string>& who,
                            std::function<void(std::optional<std::vector<std::string>>)> answer) {
        scores_->GetFriendScoresStars(who, level, [answer = std::move(answer)](const WWWServer::FriendScoresAnswer& a) {
            if (!a.ok) {
                answer(std::nullopt);
                return;
            }
            std::vector<std::string> have;
            for (const auto& [id, score] : a.scores) have.push_back(std::to_string(id));
            answer(have);
        });
    };
    FriendLevels::Find(maxLevel_, ids, ask, [this, version](const std::map<std::string, int>& levels) {
        searching_ = false;
        // A failed search keeps what was known; a fresh one replaces it.
        if (!levels.empty() || social_->friends.empty()) {
            friendLevels_ = levels;
            friendLevelsVersion_ = version;
            friendLevelsTime_ = std::chrono::steady_clock::now();
            friendLevelsKnown_ = true;
        }
        // Moved out first, so a waiter that asks again adds to the emptied member and not to the
        // list being walked.
        auto waiters = std::move(friendLevelWaiters_);
        friendLevelWaiters_.clear();
        for (auto& waiter : waiters) waiter(friendLevels_);
    });
}

}  // namespace crumb
