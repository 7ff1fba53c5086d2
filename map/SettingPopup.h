#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"

namespace crumb {

class UIAds;
class UIGameServices;
class UISocial;

// The map's settings popup: sound and music, logging in and out of the
// social account, a video to support the game, the leaderboard. The login
// button says what is true: "Log In" or "Log Out" once the login has
// answered, and "Logging in..." while it has not.
class SettingPopup : public Component {
public:
    Handle<Text> logInOutFB;
    UISocial* social = nullptr;
    UIAds* ads = nullptr;
    UIGameServices* leaderboards = nullptr;

    void OnLogInOutClick();
    // A rewarded video with no reward, for players who want to help.
    void SupportUs();
    void ShowLeaderBoard();

protected:
    void Start() override;

private:
    void ShowLoginState();
    bool waiting_ = false;
};

}  // namespace crumb
