/*
 * Keeps the device's level results and the score server's in step, with the higher score winning.
 * Each public call builds a query with a salted hash and hands it to the request queue; the answer
 * is handled later, when Update runs the queue's handlers. Handlers compare the answer with the
 * stored game data, then save the server's better result or post the device's better one. They
 * finish by calling the caller's callback, so it sees the data after the merge. The last answers
 * also stay in the public fields, next to the level they were asked for.
 */
#include "online/WWWServer.h"

#include "engine/HttpClient.h"
#include "engine/Log.h"
#include "model/Settings.h"
#include "online/GraphUtil.h"
#include "online/ScoreAnswers.h"
#include "progress/GameData.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace crumb {

namespace sa = score_answers;

WWWServer* WWWServer::instance = nullptr;

using graph_util::IsDigitId;

// The timeout is not read from the settings and keeps its default of ten seconds.
WWWServer::Config WWWServer::FromSettings(const Settings& settings) {
    Config config;
    config.baseUrl = settings.GetString("server", "baseUrl", "");
    config.secretKey = settings.GetString("server", "salt", "");
    config.maxLevel = settings.GetInt("configure", "maxLevel", 100);
    return config;
}

WWWServer::WWWServer(HttpClient& http, GameData& data, Config config,
                     std::function<RequestQueue::Clock::time_point()> now)
    : data_(data), config_(std::move(config)), requests_(http, config_.timeout, std::move(now)) {
    if (!instance) instance = this;
}

// Comparing first keeps the destruction of a second client from clearing the registered one. The
// request queue is the last member and so is destroyed first: its cancelled handlers still find
// the other members alive. They also read the game data, which must therefore outlive this object.
WWWServer::~WWWServer() {
    if (instance == this) instance = nullptr;
}

// Gives lower-case hex, high half of each byte first, so 0x0F becomes "0f" and the 16-byte digest
// 32 characters. A failed digest gives an empty string.
std::string WWWServer::Md5Sum(std::string_view strToEncrypt) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(strToEncrypt.data(), strToEncrypt.size(), digest.data(), &length, EVP_md5(), nullptr) != 1)
        return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned i = 0; i < length; ++i) {
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0xF]);
    }
    return hex;
}

void WWWServer::PostScoreStar(const std::string& fbID, int level, int score, int star) {
    PostScoreStar(fbID, level, score, star, {});
}

void WWWServer::PostScoreStar(const std::string& fbID, int level, int score, int star, std::function<void(bool)> done) {
    // Nothing worth keeping, or nothing the server would take.
    if (score <= 0 || star <= 0 || star > 3 || level < 1 || level > config_.maxLevel || !IsDigitId(fbID)) {
        if (done) done(false);
        return;
    }
    // The hash input is id, level and score joined without separators, followed by the salt: id
    // 12, level 3 and score 450 begin it with "123450".
    const std::string query = "act=add&fbID=" + HttpClient::Escape(fbID) + "&level=" + std::to_string(level) +
                              "&score=" + std::to_string(score) + "&star=" + std::to_string(star) +
                              "&hash=" + Hash(fbID + std::to_string(level) + std::to_string(score));
    Log().info("Post Score Query: {}", Url(query));
    // Success here means a 2xx status; the body is not looked at.
    requests_.Get(Url(query), [done = std::move(done)](const std::string& error, const std::string&) {
        if (!error.empty()) Log().info("There was an error posting the high score: {}", error);
        if (done) done(error.empty());
    });
}

void WWWServer::GetMyScoreStar(const std::string& fbID, int level, std::function<void(const MyScoreAnswer&)> done) {
    const std::string query = "act=getMyScore&fbID=" + HttpClient::Escape(fbID) + "&level=" + std::to_string(level) +
                              "&hash=" + Hash(std::to_string(level));
    Log().info("Get My Score Query: {}", Url(query));
    // The id and level are captured by value because the answer arrives in a later frame.
    // HandleMyScore runs first, so the callback gets the score after the comparison with the
    // device.
    requests_.Get(Url(query), [this, fbID, level, done = std::move(done)](const std::string& error,
                                                                          const std::string& body) {
        HandleMyScore(fbID, level, error, body);
        if (done) done({level, myScore, myStar});
    });
}

// Settles one level between device and server. With 300 stored and 500 answered, the 500 is saved
// on the device; with 500 stored and 300 answered, the 500 is posted and shown. Equal scores
// change nothing on either side. On an error or an unreadable answer the stored score is shown and
// nothing is sent.
void WWWServer::HandleMyScore(const std::string& fbID, int level, const std::string& error, const std::string& body) {
    const int stored = data_.GetLevelScore(level);
    myScoreLevel = level;
    if (!error.empty()) {
        Log().info("There was an error getting my high score: {}", error);
        myScore = stored;
        return;
    }
    // An empty answer is taken as the server having no result for this level, so the device's own
    // is sent if there is one.
    if (sa::Trimmed(body).empty()) {
        myScore = stored;
        if (stored > 0) PostScoreStar(fbID, level, stored, data_.GetLevelStar(level));
        return;
    }
    for (const auto field : sa::Split(sa::Trimmed(body), ',')) Log().info("myResult: {}", field);
    const auto own = sa::ReadOwnScore(body);
    if (!own) {
        myScore = stored;  // an answer we cannot read shows what the device knows
        return;
    }
    myScore = own->score;
    myStar = own->star;
    if (stored < myScore) {
        data_.SaveLevelStatistics(level, myScore, myStar);
    } else if (stored > myScore) {
        PostScoreStar(fbID, level, stored, data_.GetLevelStar(level));
        myScore = stored;
    }
}

// Ids that are not digits are skipped without counting towards the limit of 100, which matches the
// default limit when the answer is read. A request goes out even if no id remains.
void WWWServer::GetFriendScoresStars(const std::vector<std::string>& fbIDs, int level,
                                     std::function<void(const FriendScoresAnswer&)> done) {
    std::string joined;
    std::size_t count = 0;
    for (const auto& id : fbIDs) {
        if (!IsDigitId(id) || count == 100) continue;
        joined += (joined.empty() ? "" : ",") + id;
        ++count;
    }
    const std::string query = "act=getFriendScore&fbID=" + HttpClient::Escape(joined) +
                              "&level=" + std::to_string(level) + "&hash=" + Hash(std::to_string(level));
    Log().info("Get Friend Scores Query: {}", Url(query));
    requests_.Get(Url(query), [this, level, done = std::move(done)](const std::string& error, const std::string& body) {
        // Cleared before the error check, so a failed request leaves an empty list and not the
        // scores of an earlier level.
        friendScores.clear();
        friendScoresLevel = level;
        if (!error.empty())
            Log().info("There was an error getting friend high scores: {}", error);
        else if (sa::Trimmed(body).empty())
            Log().info("There is no friend scores");
        else
            friendScores = sa::ReadFriendScores(body);
        if (done) done({level, friendScores, error.empty()});
    });
}

// Sends every level from 1 to the opened one, unplayed ones included, as "level,score,star;"
// records: "1,500,3;2,0,0;" for two opened levels. The clamp needs a last level of at least 1.
void WWWServer::synchronizeScore(const std::string& fbID, std::function<void()> callback) {
    const int opened = std::clamp(data_.GetOpendedLevel(), 1, config_.maxLevel);
    std::string data;
    for (int level = 1; level <= opened; ++level)
        data += std::to_string(level) + "," + std::to_string(data_.GetLevelScore(level)) + "," +
                std::to_string(data_.GetLevelStar(level)) + ";";
    // The data is escaped like every other value, so its ";" and "," cannot be
    // taken for anything else on the way.
    const std::string query = "act=synchronize&fbID=" + HttpClient::Escape(fbID) +
                              "&openedLevel=" + std::to_string(opened) + "&data=" + HttpClient::Escape(data) +
                              "&hash=" + Hash(fbID);
    Log().info("Synchronize Facebook Score");
    // The opened level is captured as it was when the request was sent, and HandleSync compares
    // against that value. The callback runs after the merge, and also after an error or an empty
    // answer.
    requests_.Get(Url(query), [this, fbID, opened, callback = std::move(callback)](const std::string& error,
                                                                                  const std::string& body) {
        if (!error.empty())
            Log().info("There was an error getting friend high scores: {}", error);
        else if (sa::Trimmed(body).empty())
            Log().info("Don't have Facebook Score");
        else {
            Log().info("Facebook Score:{}", body);
            HandleSync(fbID, body, opened);
        }
        if (callback) callback();
    });
}

// Merges the server's records one by one. With level 5 opened at the start, a record for level 8
// opens level 9; a record for the last level opens nothing beyond it. The posts made here join the
// queue while its handlers are running, which it allows.
void WWWServer::HandleSync(const std::string& fbID, const std::string& body, int openedAtStart) {
    for (const auto& record : sa::ReadSyncRecords(body, config_.maxLevel)) {
        // A record without a score or stars is no finished level, so it must not open the next
        // one.
        if (record.score <= 0 || record.star <= 0) continue;
        // A level the server knows beyond the device's opens the one after it,
        // within the last level; records in any order only ever raise it.
        if (record.level > openedAtStart) {
            const int next = std::min(record.level + 1, config_.maxLevel);
            if (next > data_.GetOpendedLevel()) data_.SaveOpendedLevel(next);
        }
        // Read again for each record, so a repeated level is compared with what is stored by then.
        const int stored = data_.GetLevelScore(record.level);
        if (stored < record.score)
            data_.SaveLevelStatistics(record.level, record.score, record.star);
        else if (stored > record.score)
            PostScoreStar(fbID, record.level, stored, data_.GetLevelStar(record.level));
    }
}

}  // namespace crumb
