#pragma once

#include <functional>
#include <string>

namespace crumb {

// What a login attempt ended with.
struct UISocialLoginResult {
    bool loggedIn = false;
    bool cancelled = false;
    std::string userId;  // the account's id when logged in
    std::string error;   // why not, when there is a reason
};

// The social network's SDK as the splash screen and the map's settings use
// it. Every call answers through its callback, also when the network is down,
// and the game never waits on one: the screens carry on without the answer.
class UISocial {
public:
    virtual ~UISocial() = default;
    virtual bool IsInitialized() const = 0;
    // `done` gets whether the SDK is ready.
    virtual void Initialize(std::function<void(bool ok)> done) = 0;
    virtual void PromptForLogin(std::function<void(const UISocialLoginResult&)> callback) = 0;
    virtual void LogOut() = 0;
    // Exchanges the player's results with the score server; `done` runs when
    // that has ended, however it ended.
    virtual void SynchronizeScore(std::function<void()> done) = 0;
};

// A desktop stand-in with no network: it logs in at once as a local profile
// (`userId`), can be told to refuse, and synchronises nothing.
class UILocalSocial : public UISocial {
public:
    std::string userId = "100000000000001";
    bool refuse = false;  // the next logins are cancelled, as a player would

    bool IsInitialized() const override { return initialized_; }
    void Initialize(std::function<void(bool ok)> done) override;
    void PromptForLogin(std::function<void(const UISocialLoginResult&)> callback) override;
    void LogOut() override;
    void SynchronizeScore(std::function<void()> done) override;

private:
    bool initialized_ = false;
};

// The game-services leaderboard screen.
class UIGameServices {
public:
    virtual ~UIGameServices() = default;
    virtual void ShowLeaderboard() = 0;
};

}  // namespace crumb
