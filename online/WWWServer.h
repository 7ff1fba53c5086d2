#pragma once

#include "board/BoardServices.h"
#include "online/RequestQueue.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crumb {

class GameData;
class HttpClient;
class Settings;

// The client of the score server: posts a level result, asks for the
// player's and the friends' results of a level, and synchronises every level
// after a login. Each exchange is one GET whose query carries an MD5 hash of
// some fields and the shared salt; the answers are plain text.
//
// The server is outside the game, so nothing it sends is trusted: the HTTP
// status is checked, every number is read with bounds, an answer is tagged
// with the level it was asked for, and a synchronise never lowers the opened
// level nor opens one past the last. Every request has a deadline and its
// callback always runs, so no screen waits for ever.
class WWWServer final : public ScoreServer {
public:
    struct Config {
        std::string baseUrl;    // ends with "face.php?"
        std::string secretKey;  // the salt
        int maxLevel = 100;     // the game's last level
        std::chrono::milliseconds timeout{10'000};
    };
    // server.baseUrl, server.salt and configure.maxLevel.
    static Config FromSettings(const Settings& settings);

    struct MyScoreAnswer {
        int level = 0;  // the level asked about
        int score = 0;  // myScore after the answer was handled
        int star = 0;
    };
    struct FriendScoresAnswer {
        int level = 0;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> scores;  // (friend's id, score), in the server's order
        bool ok = false;  // the server answered (an empty answer is fine)
    };

    // The one client; a second one made while it exists is not the instance.
    static WWWServer* instance;

    WWWServer(HttpClient& http, GameData& data, Config config,
              std::function<RequestQueue::Clock::time_point()> now = RequestQueue::Clock::now);
    ~WWWServer() override;
    WWWServer(const WWWServer&) = delete;
    WWWServer& operator=(const WWWServer&) = delete;

    // Once a frame, after the HTTP client's Poll.
    void Update() { requests_.Update(); }
    std::size_t InFlight() const { return requests_.InFlight(); }

    void PostScoreStar(const std::string& fbID, int level, int score, int star) override;
    // `done` gets whether the server took it; it runs at once when nothing is sent.
    void PostScoreStar(const std::string& fbID, int level, int score, int star, std::function<void(bool)> done);
    void GetMyScoreStar(const std::string& fbID, int level, std::function<void(const MyScoreAnswer&)> done = {});
    void GetFriendScoresStars(const std::vector<std::string>& fbIDs, int level,
                              std::function<void(const FriendScoresAnswer&)> done = {});
    void synchronizeScore(const std::string& fbID, std::function<void()> callback = {});

    static std::string Md5Sum(std::string_view strToEncrypt);

    int myScore = 0;
    int myStar = 0;
    int myScoreLevel = 0;  // the level myScore and myStar belong to
    std::vector<std::pair<std::uint64_t, std::uint64_t>> friendScores;
    int friendScoresLevel = 0;  // the level friendScores belong to

private:
    std::string Url(const std::string& query) const { return config_.baseUrl + query; }
    std::string Hash(const std::string& fields) const { return Md5Sum(fields + config_.secretKey); }
    void HandleMyScore(const std::string& fbID, int level, const std::string& error, const std::string& body);
    void HandleSync(const std::string& fbID, const std::string& body, int openedAtStart);

    GameData& data_;
    Config config_;
    RequestQueue requests_;
};

}  // namespace crumb
