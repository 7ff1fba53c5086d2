#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace httplib {
class Server;
}

namespace crumb::server {

// A small stand-in for the social network's Graph service, for desktop builds
// and tests: a player logs in as one of the local demo profiles, and asks for
// themselves, their friends and pictures in the shapes the game reads:
//   /graph/profiles                    the profiles one may log in as
//   /graph/login?id=ID                 {"access_token", "user_id"}
//   /graph/logout?access_token=T
//   /graph/me?access_token=T           {"id", "first_name", "name", "picture": {"data": {"url"}}}
//   /graph/me/friends?access_token=T&limit=N   {"data": [the same for each friend]}
//   /graph/ID/picture?width=W&height=H a generated PNG ({"data": {"url"}} with redirect=false)
// The demo login checks no password: it is for development, never for real
// players' accounts (turn it off with --profiles off).
class SocialService {
public:
    struct Profile {
        std::string id;  // decimal digits
        std::string firstName;
        std::string name;
        std::vector<std::string> friends;  // ids of other profiles; friendship goes both ways
    };

    // Reads the demo file; `error` tells why it failed.
    static std::unique_ptr<SocialService> FromFile(const std::string& path, std::string publicUrl, std::string& error);
    static std::unique_ptr<SocialService> FromText(const std::string& text, std::string publicUrl, std::string& error);

    void Register(httplib::Server& server);
    std::size_t ProfileCount() const { return profiles_.size(); }

private:
    SocialService(std::vector<Profile> profiles, std::string publicUrl)
        : profiles_(std::move(profiles)), publicUrl_(std::move(publicUrl)) {}
    const Profile* Find(const std::string& id) const;
    std::string Login(const std::string& id);
    std::optional<std::string> TokenOwner(const std::string& token);
    void Logout(const std::string& token);

    std::vector<Profile> profiles_;
    std::string publicUrl_;
    static constexpr std::size_t kMostTokens = 10'000;
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> tokens_;  // token -> profile id
    std::deque<std::string> tokenOrder_;                   // oldest first, to forget the oldest
};

}  // namespace crumb::server
