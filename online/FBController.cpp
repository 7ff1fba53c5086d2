/*
 * Takes a login from the prompt, or from a saved account id, through to synchronised scores: once
 * a login holds, the listeners are told, the Graph API is asked for the player and the friends,
 * and the player's answer starts the score exchange. Login, player and friends requests note
 * session_ when sent and compare it when answered; a new prompt, a logout or Close raises it,
 * which makes the older answers stale. The account id is kept twice: the one in GameData is
 * cleared by a logout, while the fb_progress_account preference survives it and decides whether
 * the next login must ask about merging.
 */
#include "online/FBController.h"

#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "model/Settings.h"
#include "online/GraphUtil.h"
#include "online/Pictures.h"
#include "online/RequestQueue.h"
#include "online/SocialSdk.h"
#include "online/WWWServer.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>
#include <utility>

namespace crumb {
namespace {

constexpr const char* kPlayerQuery = "/me?fields=id,first_name,name,picture.width(128).height(128)";
constexpr const char* kFriendsQuery = "/me/friends?fields=id,first_name,name,picture.width(128).height(128)&limit=100";
// Matches the limit in the friends query; HandleFriends applies it again to the answer, so a
// longer reply cannot grow the list past it.
constexpr std::size_t kMostFriends = 100;

// The login answer as the log may show it: it carries the session's access
// token, which is a secret.
std::string WithoutToken(const std::string& raw) {
    std::string error;
    auto answer = ReadJson(raw, error);
    if (!answer || !answer->is_object()) return Utf8ForMessage(raw, 200);
    // Written only when the key is present, because operator[] would otherwise add it to an answer
    // that had no token.
    if (answer->contains("access_token")) (*answer)["access_token"] = "(hidden)";
    return answer->dump();
}

// A missing key and a value of another type both read as empty, so callers test for empty text and
// get never throws on a wrong type.
std::string TextField(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

void LogLoginAnswer(const SocialSdk::LoginResult& result) {
    if (!result.loggedIn) {
        if (!result.error.empty()) Log().error("{}", result.error);
        Log().info("FBLOGIN-Not Logged In");
    }
    // Runs after a refused login too, so such an answer leaves the "Not Logged In" line and one
    // line from this chain.
    if (!result.error.empty())
        Log().info("FBLOGIN:{}", result.error);
    else if (result.cancelled || !result.rawResult.empty())
        Log().info("FBLOGIN:{}", WithoutToken(result.rawResult));
    else
        Log().info("FBLOGIN-Empty Response");
}

}  // namespace

FBController* FBController::instance = nullptr;

FBController::Config FBController::FromSettings(const Settings& settings) {
    Config config;
    config.isSaveFaceID = settings.GetBool("social", "isSaveFaceID", false);
    // A negative setting becomes 0, so the bonus can never take coins away.
    config.loginCoins = std::max(0, settings.GetInt("configure", "FBLoginCoin", 0));
    return config;
}

FBController::FBController(SocialSdk& sdk, WWWServer& server, RequestQueue& pictures, Preferences& prefs,
                           Config config, GameData* data)
    : sdk_(sdk), server_(server), pictures_(pictures), prefs_(prefs), config_(config), data_(data) {
    if (!instance) instance = this;
}

FBController::~FBController() {
    // Only the registered controller clears the pointer; destroying a second one leaves the first
    // in place.
    if (instance == this) instance = nullptr;
}

int FBController::Listen(Listener listener) {
    // Numbers start at 1 and are not reused, so removing a listener twice cannot hit a newer one.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void FBController::StopListening(int number) {
    std::erase_if(listeners_, [number](const auto& entry) { return entry.first == number; });
}

void FBController::Tell(Change change) {
    // A listener may stop listening (or start another) while it is told.
    const auto listeners = listeners_;
    // The loop walks the copy, which stays valid while listeners_ changes, and looks each number
    // up in the live list so that one removed earlier in this round is skipped. One added during
    // the round first hears of the next change.
    for (const auto& [number, listener] : listeners)
        if (std::any_of(listeners_.begin(), listeners_.end(), [n = number](const auto& e) { return e.first == n; }))
            listener(change);
}

// Looked up on each use because the game's store may come or go; the result can be null, and the
// callers test it.
GameData* FBController::Data() const { return data_ ? data_ : GameData::instance; }

std::string FBController::PictureTexture(const std::string& id) { return "Online/Picture/" + id; }

bool FBController::IsLoggedIn() const {
    if (sdk_.IsLoggedIn()) return true;
    const GameData* data = Data();
    // With isSaveFaceID on, an id in the save does not count as a login; only an SDK session does.
    return !config_.isSaveFaceID && data && graph_util::IsDigitId(data->getFacebookID());
}

std::string FBController::UserId() const {
    if (sdk_.IsLoggedIn()) return sdk_.UserId();
    const GameData* data = Data();
    // The SDK was ruled out above, so IsLoggedIn can be true here only through the id in the save.
    return IsLoggedIn() && data ? data->getFacebookID() : std::string();
}

bool FBController::DeviceHasProgress() const {
    const GameData* data = Data();
    // The score test catches a player who has a result on level 1 while level 2 is still closed.
    // Without a store there is no progress, and so nothing to ask about.
    return data && (data->GetOpendedLevel() > 1 || data->GetLevelScore(1) > 0);
}

void FBController::RestoreSession() {
    const GameData* data = Data();
    if (!data || restoring_ || sdk_.IsLoggedIn()) return;
    const std::string id = data->getFacebookID();
    if (id.empty()) return;
    if (!graph_util::IsDigitId(id)) {
        Log().warn("The save names a social account that is no account id; it is not used");
        return;
    }
    // A save from before the account was recorded belongs to its account.
    if (prefs_.GetString(pref::fb_progress_account).empty()) prefs_.SetString(pref::fb_progress_account, id);
    // Set before the SDK is called, since an answer given inside the call must find the flag to
    // clear it. A restore does not raise session_, so a login prompted meanwhile makes this answer
    // stale.
    restoring_ = true;
    const std::uint64_t session = session_;
    sdk_.RestoreSession(id, [this, session](const SocialSdk::LoginResult& result) {
        // Cleared ahead of the session check; otherwise a stale answer would block every later
        // restore.
        restoring_ = false;
        if (session != session_) return;
        // A failure leaves the id in the save, which is what lets IsLoggedIn stay true while
        // offline.
        if (!result.loggedIn) {
            Log().warn("The social session could not be taken up again: {}", result.error);
            return;
        }
        Log().info("Social session taken up again for {}", sdk_.UserId());
        Tell(Change::Login);
        GetPlayerInfo();
        GetFriends();
    });
}

void FBController::PromptForLogin(std::function<void(const LoginOutcome&)> callback) {
    // Raised before the prompt opens, so answers to an earlier prompt or to requests for the
    // previous account no longer match.
    ++session_;
    const std::uint64_t session = session_;
    sdk_.LogIn([this, session, callback = std::move(callback)](const SocialSdk::LoginResult& result) mutable {
        LogLoginAnswer(result);
        // Tested before the SDK's user id is read, as that id may by now belong to the later
        // login. The caller still gets its one outcome, marked as cancelled.
        if (session != session_) {
            if (callback) callback({false, true, {}, "another login was started"});
            return;
        }
        if (!result.loggedIn || !graph_util::IsDigitId(sdk_.UserId())) {
            if (callback) callback({false, result.cancelled, {}, result.error});
            return;
        }
        const std::string id = sdk_.UserId();
        const std::string owner = prefs_.GetString(pref::fb_progress_account);
        // Asks only when all three tests fail. With owner 11, new id 22 and level 3 open, the
        // player is asked; with only level 1 open and no score on it, there is nothing to merge
        // and 22 is accepted at once.
        if (owner.empty() || owner == id || !DeviceHasProgress()) {
            Accept(id, std::move(callback));
            return;
        }
        const auto refuse = [this, callback](const std::string& why) {
            Log().info("Login of another account undone: {}", why);
            // Ends the SDK's session only. The id in the save and the progress owner stay as they
            // were, because Accept has not run.
            sdk_.LogOut();
            if (callback) callback({false, true, {}, {}});
        };
        if (!askPlayer) {
            refuse("nobody to ask before merging this device's progress");
            return;
        }
        // The answer is stored in a std::function, which needs a copyable lambda, and its call
        // operator is const. The shared pointer lets it still move the callback out into Accept.
        auto shared = std::make_shared<std::function<void(const LoginOutcome&)>>(std::move(callback));
        askPlayer("This device's progress belongs to another account. Add it to this account's progress?",
                  [this, id, session, shared](bool yes) {
                      // The question can stay open while another login or a logout happens, so the
                      // session is compared a second time. The SDK is left alone here, since
                      // logging out could end the later login.
                      if (session != session_) {
                          if (*shared) (*shared)({false, true, {}, "another login was started"});
                          return;
                      }
                      if (!yes) {
                          Log().info("Login of another account undone: the player kept the progress apart");
                          sdk_.LogOut();
                          if (*shared) (*shared)({false, true, {}, {}});
                          return;
                      }
                      Log().info("The player merges this device's progress into another account");
                      Accept(id, std::move(*shared));
                  });
    });
}

void FBController::Accept(const std::string& id, std::function<void(const LoginOutcome&)> callback) {
    // With isSaveFaceID on, neither the id nor the progress owner is recorded, so a later login
    // sees the earlier owner.
    if (!config_.isSaveFaceID) {
        GameData* data = Data();
        if (data && !data->setFacebookID(id)) Log().error("The social id could not be saved");
        prefs_.SetString(pref::fb_progress_account, id);
    }
    Tell(Change::Login);
    // The callback runs before the requests go out, so the coins that OnLoginClick pays are added
    // before the score exchange that follows the player's answer.
    if (callback) callback({true, false, id, {}});
    GetPlayerInfo();
    GetFriends();
}

void FBController::OnLoginClick(std::function<void(const LoginOutcome&)> callback) {
    PromptForLogin([this, callback = std::move(callback)](const LoginOutcome& outcome) {
        // Paid before the caller hears the outcome, so the caller already sees the new coins. A
        // login undone at the merge question pays nothing.
        if (outcome.loggedIn) PayFirstLoginBonus();
        if (callback) callback(outcome);
    });
}

void FBController::LogOut() {
    ++session_;
    sdk_.LogOut();
    // The saved id must go too, or IsLoggedIn would stay true through it. The fb_progress_account
    // preference is kept: the progress on the device still belongs to that account.
    if (GameData* data = Data(); data && !data->getFacebookID().empty() && !data->setFacebookID(""))
        Log().error("The logout could not be saved");
    playerName.clear();
    playerTexture.clear();
    friends.clear();
    ++friendsVersion;
    Log().info("Logged out of the social account");
    Tell(Change::Login);
    Tell(Change::Friends);
}

void FBController::Initialize(std::function<void(bool ok)> done) {
    initialized_ = true;
    if (done) done(true);
}

void FBController::Close() {
    // Makes pending session-checked answers stale without logging out, so the id in the save is
    // there for the next start.
    ++session_;
    askPlayer = nullptr;
    onCoinsPaid = nullptr;
    listeners_.clear();
}

// The key's presence counts, not its value.
bool FBController::FirstLoginBonusPaid() const { return prefs_.HasKey(pref::first_time_fb_login); }

bool FBController::PayFirstLoginBonus() {
    if (FirstLoginBonusPaid()) return false;
    GameData* data = Data();
    // Returns before the key is written, so the bonus remains due until there is a store to pay it
    // into.
    if (!data) return false;
    // The key first: a kill between the two saves loses the coins rather
    // than paying them twice.
    prefs_.SetInt(pref::first_time_fb_login, 1);
    prefs_.Save();
    if (!data->AddPlayerCoin(config_.loginCoins)) Log().error("The first-login coins were not saved");
    Log().info("First social login: {} coins", config_.loginCoins);
    if (onCoinsPaid) onCoinsPaid(config_.loginCoins);
    return true;
}

void FBController::SynchronizeScore(std::function<void()> done) {
    // Queued before the syncing_ test, so a call that joins a running exchange is answered when
    // that one ends.
    if (done) syncWaiters_.push_back(std::move(done));
    if (syncing_) return;
    const auto finish = [this] {
        syncing_ = false;
        // The flag is cleared and the list moved out before anyone is called: a waiter may call
        // SynchronizeScore again, which then starts a new exchange and fills a fresh list instead
        // of the one being walked.
        auto waiters = std::move(syncWaiters_);
        syncWaiters_.clear();
        for (auto& waiter : waiters) waiter();
    };
    const std::string id = UserId();
    if (config_.isSaveFaceID || !graph_util::IsDigitId(id)) {
        // Nothing is sent without a usable id or with isSaveFaceID on, yet the waiters still run,
        // here before the call returns.
        finish();
        return;
    }
    Log().info("SaveFacebookID: {}", id);
    GameData* data = Data();
    if (data && data->getFacebookID() != id && !data->setFacebookID(id)) Log().error("The social id could not be saved");
    prefs_.SetString(pref::fb_progress_account, id);
    // Set before the server is called, because finish may run inside that call and must be the
    // last to write the flag.
    syncing_ = true;
    server_.synchronizeScore(id, finish);
}

void FBController::GetPlayerInfo() {
    const std::uint64_t session = session_;
    sdk_.Graph(kPlayerQuery, [this, session](const SocialSdk::GraphResult& result) {
        if (session == session_) HandlePlayerInfo(result.error, result.body);
    });
}

void FBController::HandlePlayerInfo(const std::string& error, const std::string& body) {
    Log().info("GetPlayerInfoCallback");
    if (!error.empty()) {
        Log().error("{}", error);
        return;
    }
    Log().info("PlayerInfo:{}", Utf8ForMessage(body, 1000));
    std::string problem;
    const auto answer = ReadJson(body, problem);
    if (!answer || !answer->is_object()) {
        Log().error("The player's details are not understood: {}", problem);
        return;
    }
    // An answer without a first name keeps the name already shown.
    if (const std::string first = TextField(*answer, "first_name"); !first.empty()) playerName = first;
    if (const auto url = graph_util::DeserializePictureURL(body)) {
        // The id is captured now, so the picture is stored under the account it was asked for. The
        // name is announced below without waiting; the picture brings a second Player change once
        // it is stored.
        const std::string id = UserId();
        const std::uint64_t session = session_;
        graph_util::LoadImgFromURL(pictures_, *url, [this, id, session](std::optional<std::string> picture) {
            if (session != session_ || !picture) return;
            if (pictures::Store(PictureTexture(id), *picture)) {
                playerTexture = PictureTexture(id);
                Tell(Change::Player);
            }
        });
    }
    Tell(Change::Player);
    // Reached only when the answer was understood; after an error or unreadable details no
    // exchange starts from here.
    SynchronizeScore();
}

void FBController::GetFriends() {
    const std::uint64_t session = session_;
    sdk_.Graph(kFriendsQuery, [this, session](const SocialSdk::GraphResult& result) {
        if (session == session_) HandleFriends(result.error, result.body);
    });
}

void FBController::HandleFriends(const std::string& error, const std::string& body) {
    Log().info("GetFriendsCallback");
    if (!error.empty()) {
        Log().error("{}", error);
        return;
    }
    Log().info("FriendInfo:{}", Utf8ForMessage(body, 1000));
    std::string problem;
    const auto answer = ReadJson(body, problem);
    // On any failure up to here the previous friends and their version stay, and the views are not
    // told.
    if (!answer || !answer->is_object()) return;
    const auto data = answer->find("data");
    if (data == answer->end() || !data->is_array()) return;
    std::vector<FBFriend> list;
    const std::string me = UserId();
    for (const auto& record : *data) {
        // Counts accepted friends, not records, so skipped records do not use up places.
        if (list.size() == kMostFriends) break;
        if (!record.is_object()) continue;
        FBFriend f;
        f.id = TextField(record, "id");
        // Ids reach request queries and picture paths: digits only.
        if (!graph_util::IsDigitId(f.id) || f.id == me) continue;
        // Of two records with the same id the first one stays.
        if (std::any_of(list.begin(), list.end(), [&](const FBFriend& other) { return other.id == f.id; })) continue;
        f.firstName = TextField(record, "first_name");
        f.name = TextField(record, "name");
        f.pictureUrl = graph_util::DeserializePictureURL(record.dump()).value_or("");
        list.push_back(std::move(f));
    }
    // List and version are both in place before the change is told, so a listener that compares
    // versions sees the new one.
    friends = std::move(list);
    ++friendsVersion;
    Tell(Change::Friends);
}

void FBController::LoadPicture(const std::string& id, std::function<void(bool)> done) {
    const std::string path = graph_util::GetPictureQuery(id, 100, 100);
    // An empty query means that no request can be made for this id.
    if (path.empty()) {
        if (done) done(false);
        return;
    }
    if (pictures::Have(PictureTexture(id))) {
        if (done) done(true);
        return;
    }
    // A second request for an id already asked for gets false at once and does not wait for the
    // first.
    if (std::find(picturesAsked_.begin(), picturesAsked_.end(), id) != picturesAsked_.end()) {
        if (done) done(false);
        return;
    }
    picturesAsked_.push_back(id);
    sdk_.Graph(path, [this, id, done = std::move(done)](const SocialSdk::GraphResult& result) {
        bool stored = false;
        if (!result.error.empty())
            Log().error("{}", result.error);
        else if (result.body.empty())
            Log().info("FriendPictureCallback: No Texture returned");
        else
            stored = pictures::Store(PictureTexture(id), result.body);
        // Only a failure takes the id off the list, which allows another try; a stored picture is
        // found by the Have test above.
        if (!stored) picturesAsked_.erase(std::remove(picturesAsked_.begin(), picturesAsked_.end(), id), picturesAsked_.end());
        if (done) done(stored);
    });
}

}  // namespace crumb
