/*
 * Handles the button presses of the settings popup and keeps the login button's label right. The
 * label follows two things: waiting_, set while a login is under way, and the social id stored in
 * GameData, which decides whether a press logs in or out. A login answers through a callback that
 * stores the id, pays the first-login coins once and only then refreshes the popup, if it still
 * exists.
 */
#include "map/SettingPopup.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "map/MapWidgets.h"
#include "map/ShopManager.h"
#include "model/UIServices.h"
#include "model/UISocial.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"

namespace crumb {
namespace {

bool LoggedIn() { return GameData::instance && !GameData::instance->getFacebookID().empty(); }

}  // namespace

void SettingPopup::Start() { ShowLoginState(); }

void SettingPopup::ShowLoginState() {
    // waiting_ is tested first, so a pending login hides whatever the stored id would say.
    if (Text* text = logInOutFB.Get()) text->text = waiting_ ? "Logging in..." : LoggedIn() ? "Log Out" : "Log In";
}

void SettingPopup::OnLogInOutClick() {
    MapClickSound();
    GameData* data = GameData::instance;
    // While a login is pending a press makes only the click sound, so a second prompt can't be
    // started on top of the first.
    if (!social || !data || waiting_) return;
    if (LoggedIn()) {
        social->LogOut();
        if (!data->setFacebookID("")) ShowToast(scene(), "The logout could not be saved");
        ShowLoginState();
        return;
    }
    waiting_ = true;
    ShowLoginState();
    // The answer may come after the popup is gone. The handle then gives null and the label update
    // is skipped, while the id and the coins are still handled.
    const Handle<SettingPopup> self = this;
    Scene* where = &scene();
    social->PromptForLogin([self, where](const UISocialLoginResult& result) {
        GameData* store = GameData::instance;
        if (result.loggedIn && store) {
            if (!store->setFacebookID(result.userId)) {
                Log().error("The social id could not be saved");
            } else if (!GamePreferences().HasKey(pref::first_time_fb_login)) {
                // The key is written before the coins are paid, so a later login finds it and pays
                // nothing. Only its presence counts, not its value.
                GamePreferences().SetInt(pref::first_time_fb_login, 1);
                GamePreferences().Save();
                if (ShopManager* shop = ShopManager::instance.Get()) shop->FbLoginPlusCoin();
            }
        }
        if (SettingPopup* popup = self.Get()) {
            popup->waiting_ = false;
            popup->ShowLoginState();
        }
        if (!result.loggedIn)
            ShowToast(*where, LoginOutcomeText(result.error));
    });
}

void SettingPopup::SupportUs() {
    MapClickSound();
    // A null ads and a refused video end in the same toast. The callback only logs, since no coins
    // are due here.
    if (!ads || !ads->ShowRewardBasedVideo([] { Log().info("Thanks for watching"); }, {}))
        ShowToast(scene(), "No video is ready just now; thank you anyway!");
}

void SettingPopup::ShowLeaderBoard() {
    MapClickSound();
    if (leaderboards) leaderboards->ShowLeaderboard();
}

}  // namespace crumb
