#pragma once

#include "board/BoardServices.h"

#include <functional>
#include <string>

namespace crumb {

// What the game uses of the social network's SDK: log in and out, the
// current user, and Graph requests. A real SDK goes behind this on a phone;
// on the desktop LocalSocialSdk talks to the score server's profile service.
// Every callback runs exactly once, also when the request fails or times out.
class SocialSdk : public SocialLogin {
public:
    struct LoginResult {
        bool loggedIn = false;
        bool cancelled = false;
        std::string error;        // empty when logged in
        std::string rawResult;    // the service's answer, for the log
    };
    struct GraphResult {
        std::string error;  // empty on success
        std::string body;   // JSON text, or a picture's bytes
    };

    virtual void LogIn(std::function<void(const LoginResult&)> done) = 0;
    // Takes up the session of the account `id` again without asking the
    // player; fails when the SDK has no such session to take up.
    virtual void RestoreSession(const std::string& id, std::function<void(const LoginResult&)> done) = 0;
    virtual void LogOut() = 0;
    // `path` as the Graph API takes it: "/me?fields=id,first_name".
    virtual void Graph(const std::string& path, std::function<void(const GraphResult&)> done) = 0;
    // Once a frame, after the HTTP client's Poll.
    virtual void Update() = 0;
};

}  // namespace crumb
