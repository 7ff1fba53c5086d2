#pragma once

#include "online/RequestQueue.h"
#include "online/SocialSdk.h"

#include <string>

namespace crumb {

class HttpClient;

// The desktop stand-in of the social SDK: logs in as one of the demo profiles
// of crumb_server's profile service (/graph/login) and sends Graph requests
// there with the access token it got. With no profile id given it logs in as
// the first profile the service lists.
class LocalSocialSdk final : public SocialSdk {
public:
    // `serviceUrl`: the server's address without a trailing "/", such as
    // "http://127.0.0.1:8080".
    LocalSocialSdk(HttpClient& http, std::string serviceUrl, std::string profileId,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000));

    bool IsLoggedIn() const override { return !token_.empty(); }
    std::string UserId() const override { return userId_; }
    void LogIn(std::function<void(const LoginResult&)> done) override;
    // Logs in again as the account `id` without asking, as a phone's SDK
    // keeps its session between runs.
    void RestoreSession(const std::string& id, std::function<void(const LoginResult&)> done) override {
        LogInAs(id, std::move(done));
    }
    void LogOut() override;
    void Graph(const std::string& path, std::function<void(const GraphResult&)> done) override;
    void Update() override { requests_.Update(); }
    std::size_t InFlight() const { return requests_.InFlight(); }

private:
    void LogInAs(const std::string& id, std::function<void(const LoginResult&)> done);

    std::string serviceUrl_;
    std::string profileId_;
    std::string token_;
    std::string userId_;
    RequestQueue requests_;
};

}  // namespace crumb
