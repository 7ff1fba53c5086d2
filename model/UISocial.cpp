#include "model/UISocial.h"

#include "engine/Log.h"

namespace crumb {
namespace {
UISocial* social_ = nullptr;
UIGameServices* gameServices_ = nullptr;
}  // namespace

void UILocalSocial::Initialize(std::function<void(bool ok)> done) {
    initialized_ = true;
    if (done) done(true);
}

void UILocalSocial::PromptForLogin(std::function<void(const UISocialLoginResult&)> callback) {
    UISocialLoginResult result;
    if (refuse) {
        result.cancelled = true;
        Log().info("FBLOGIN-Not Logged In");
    } else {
        result.loggedIn = true;
        result.userId = userId;
        Log().info("Logged in as the local profile {}", userId);
    }
    if (callback) callback(result);
}

void UILocalSocial::LogOut() { Log().info("Logged out of the local profile"); }

void UILocalSocial::SynchronizeScore(std::function<void()> done) {
    if (done) done();
}

UISocial* UISocialNetwork() { return social_; }
void SetUISocialNetwork(UISocial* social) { social_ = social; }
UIGameServices* UIGameServicesManager() { return gameServices_; }
void SetUIGameServicesManager(UIGameServices* services) { gameServices_ = services; }

}  // namespace crumb
