/*
 * Turns the text of one request into a status and a plain-text body. Handle parses the query, asks
 * the per-player limiter and lets std::visit pick the Answer overload for the request's type. The
 * two reads go straight to the store, and a StoreError from there ends as 503. The two writes go
 * through the batcher, which tells of failure in the outcome's stored flag, so those overloads
 * test it themselves.
 */
#include "server/FaceService.h"

#include "server/ServerLog.h"

#include <fmt/format.h>

namespace crumb::server {
namespace {

constexpr int kTooMany = 429;
constexpr int kUnavailable = 503;

// The pointer aims into the request and is good only while that request lives.
const std::string* PlayerOf(const FaceRequest& request) {
    if (const auto* r = std::get_if<GetMyScore>(&request)) return &r->fbID;
    if (const auto* r = std::get_if<Synchronize>(&request)) return &r->fbID;
    if (const auto* r = std::get_if<AddResult>(&request)) return &r->fbID;
    return nullptr;  // a friends' request names many players, none of them the sender
}

}  // namespace

FaceAnswer FaceService::Handle(std::string_view query) {
    const FaceParse parse = parser_.Parse(query);
    if (!parse.request) {
        ServerLog().debug("face.php refused ({}): {}", parse.rejection.status, parse.rejection.reason);
        return {parse.rejection.status, {}};
    }
    // Asked only after a successful parse, so a refused query does not count against a player.
    if (const std::string* player = PlayerOf(*parse.request); player && !perPlayer_.Allow(*player)) return {kTooMany, {}};
    try {
        return std::visit([this](const auto& request) { return Answer(request); }, *parse.request);
    } catch (const StoreError& e) {
        ServerLog().error("The database failed a read: {}", e.what());
        return {kUnavailable, {}};
    }
}

FaceAnswer FaceService::Answer(const GetMyScore& r) {
    const auto result = store_.Result(r.fbID, r.level);
    // A default answer is 200 with an empty body: having no result is not an error.
    if (!result) return {};
    return {200, fmt::format("{},{},{},{}", r.fbID, r.level, result->score, result->star)};
}

FaceAnswer FaceService::Answer(const GetFriendScore& r) {
    std::string body;
    for (const FriendScore& f : store_.FriendScores(r.fbIDs, r.level)) {
        if (!body.empty()) body += ' ';
        fmt::format_to(std::back_inserter(body), "{},{},{}", f.fbID, r.level, f.score);
    }
    return {200, std::move(body)};
}

FaceAnswer FaceService::Answer(const Synchronize& r) {
    PendingWrite write{r.fbID, r.openedLevel, {}, /*wantsRecords=*/true};
    // Levels never played, or won without a star, hold nothing to keep.
    for (const LevelResult& record : r.records)
        if (record.score > 0 && record.star > 0) write.results.push_back(record);
    const auto outcome = writer_.Write(std::move(write));
    if (!outcome.stored) return {kUnavailable, {}};
    std::string body;
    for (const LevelResult& record : outcome.records)
        fmt::format_to(std::back_inserter(body), "{},{},{};", record.level, record.score, record.star);
    return {200, std::move(body)};
}

FaceAnswer FaceService::Answer(const AddResult& r) {
    // An opened level of 0 changes nothing for a known player, as the PostgreSQL store keeps the
    // greater of the stored and the sent level.
    const auto outcome = writer_.Write({r.fbID, 0, {r.result}, /*wantsRecords=*/false});
    if (!outcome.stored) return {kUnavailable, {}};
    return {200, "ok"};
}

}  // namespace crumb::server
