#pragma once

#include "server/FaceRequest.h"
#include "server/FaceService.h"
#include "server/LevelRules.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"
#include "server/ServerConfig.h"
#include "server/SocialService.h"
#include "server/WriteBatcher.h"

#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace crumb::server {

// The whole server: its settings read, its database open, its routes set and
// its socket bound. Run serves until Stop (from another thread, such as the
// signal watcher); then the writer commits what is queued and the database
// closes.
class CrumbServer {
public:
    explicit CrumbServer(ServerConfig config);
    ~CrumbServer();
    CrumbServer(const CrumbServer&) = delete;
    CrumbServer& operator=(const CrumbServer&) = delete;

    // Reads the salt, the levels and the demo files, opens the database and
    // binds the port. False, with `error` set, when anything is missing.
    bool Start(std::string& error);
    int Port() const { return port_; }
    // Blocks, serving, until Stop.
    void Run();
    void Stop();

private:
    bool LoadSalt(std::string& salt, std::string& error) const;
    void SetRoutes();
    std::string ClientAddress(const httplib::Request& req) const;

    ServerConfig config_;
    int port_ = 0;
    LevelRules levels_;
    std::unique_ptr<FaceRequestParser> parser_;
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<WriteBatcher> writer_;
    RateLimiter perAddress_;
    RateLimiter perPlayer_;
    std::unique_ptr<FaceService> face_;
    std::unique_ptr<SocialService> social_;
    std::string feed_;  // empty: none served
    std::unique_ptr<httplib::Server> http_;
};

// The database the configuration names. Throws StoreError.
std::unique_ptr<ScoreStore> OpenScoreStore(const ServerConfig& config);

}  // namespace crumb::server
