/*
 * Answers each social request on the spot: a callback, if given, runs before the call returns, so
 * the caller's state must be ready beforehand.
 */
#include "model/UISocial.h"

#include "engine/Log.h"

namespace crumb {
void UILocalSocial::Initialize(std::function<void(bool ok)> done) {
    initialized_ = true;
    if (done) done(true);
}

void UILocalSocial::PromptForLogin(std::function<void(const UISocialLoginResult&)> callback) {
    UISocialLoginResult result;
    // The flag is not reset here, so logins keep being cancelled until it is cleared.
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

}  // namespace crumb
