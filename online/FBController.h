#pragma once

#include "board/BoardServices.h"
#include "model/UISocial.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace crumb {

class GameData;
class Preferences;
class RequestQueue;
class Settings;
class SocialSdk;
class WWWServer;

// A friend who plays, as the social network describes them.
struct FBFriend {
    std::string id;  // decimal digits
    std::string firstName;
    std::string name;
    std::string pictureUrl;
};

// The game's side of the social login: logging in and out, the player's name
// and picture, the friends who play, the first-login coins and the score
// exchange that follows a login. The login state is the SDK's; the game keeps
// the account's id in the save.
//
// Progress on the device belongs to the account it was last merged with.
// When another account logs in on a device with progress of its own, the
// player is asked first; without a yes the login is undone and nothing is
// merged.
class FBController final : public SocialLogin, public UISocial {
public:
    struct Config {
        // Logins neither store the id nor synchronise (names and friends still come).
        bool isSaveFaceID = false;
        int loginCoins = 0;  // paid once, for the first login
    };
    // social.isSaveFaceID and configure.FBLoginCoin.
    static Config FromSettings(const Settings& settings);

    // `cancelled`: the player said no, to the login or to merging.
    using LoginOutcome = UISocialLoginResult;
    // Asks the player a yes-or-no question; `answer` must run exactly once.
    using Question = std::function<void(const std::string& question, std::function<void(bool yes)> answer)>;

    // The one controller; a second one made while it exists is not the instance.
    static FBController* instance;

    // `data` null: the game's store (GameData::instance) at each call.
    FBController(SocialSdk& sdk, WWWServer& server, RequestQueue& pictures, Preferences& prefs, Config config,
                 GameData* data = nullptr);
    ~FBController() override;
    FBController(const FBController&) = delete;
    FBController& operator=(const FBController&) = delete;

    // Logged in while the SDK has a session, and also while the save names an
    // account whose session could not be taken up yet (offline): results
    // reach the server under that id as soon as it answers again.
    bool IsLoggedIn() const override;
    std::string UserId() const override;

    // Takes up the session of the account the save names, as a phone's SDK
    // does at start; then the player, the friends and a synchronisation. Does
    // nothing while logged out, already restored, or a restore is under way.
    void RestoreSession();
    // The login prompt; `callback` gets the outcome once, after the question
    // about merging when there was one. A login then asks for the player and
    // the friends (which synchronises the scores).
    void PromptForLogin(std::function<void(const LoginOutcome&)> callback) override;
    // The leaderboard panel's login: the prompt, then the first-login coins.
    void OnLoginClick(std::function<void(const LoginOutcome&)> callback = {});
    void LogOut() override;
    // The SDK of the desktop stand-in is ready at once.
    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void(bool ok)> done) override;
    // The run ends: answers still to come are dropped, nobody is told.
    void Close();

    // Stores the social id and exchanges every level with the score server;
    // `done` runs once that has ended, however it ended. Calls while one runs
    // wait for it instead of sending another.
    void SynchronizeScore(std::function<void()> done) override;
    void SynchronizeScore() { SynchronizeScore(nullptr); }
    void GetPlayerInfo();
    void GetFriends();

    // Pays the first-login coins when they were never paid; true when it paid.
    bool PayFirstLoginBonus();
    bool FirstLoginBonusPaid() const;
    int LoginCoins() const { return config_.loginCoins; }

    std::string playerName;
    // The game's texture of the player's picture; empty until it arrived.
    std::string playerTexture;
    std::vector<FBFriend> friends;
    // Grows with every new friends list, so a view can tell it changed.
    std::uint64_t friendsVersion = 0;

    Question askPlayer;  // none: another account's login is refused
    std::function<void(int coins)> onCoinsPaid;

    // What changed, for the views that show it.
    enum class Change { Login, Player, Friends };
    using Listener = std::function<void(Change)>;
    // A listener is told of every change until it is removed with its number.
    int Listen(Listener listener);
    void StopListening(int number);

    // The texture a profile picture of `id` is kept in.
    static std::string PictureTexture(const std::string& id);
    // Downloads a friend's (or the player's) picture through the Graph API
    // into PictureTexture(id) once; `done` gets whether it is there.
    void LoadPicture(const std::string& id, std::function<void(bool)> done = {});

private:
    GameData* Data() const;
    bool DeviceHasProgress() const;
    void Accept(const std::string& id, std::function<void(const LoginOutcome&)> callback);
    void HandlePlayerInfo(const std::string& error, const std::string& body);
    void HandleFriends(const std::string& error, const std::string& body);

    SocialSdk& sdk_;
    WWWServer& server_;
    RequestQueue& pictures_;
    Preferences& prefs_;
    Config config_;
    GameData* data_;
    bool initialized_ = false;
    bool restoring_ = false;
    bool restoreTried_ = false;
    bool syncing_ = false;
    std::vector<std::function<void()>> syncWaiters_;
    std::vector<std::string> picturesAsked_;
    // Answers of requests sent before a logout or another login are dropped.
    std::uint64_t session_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;

    void Tell(Change change);
};

}  // namespace crumb
