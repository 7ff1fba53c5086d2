#pragma once

#include "server/FaceRequest.h"
#include "server/RateLimiter.h"
#include "server/ScoreStore.h"
#include "server/WriteBatcher.h"

#include <string>
#include <string_view>

namespace crumb::server {

struct FaceAnswer {
    int status = 200;
    std::string body;  // plain text; always empty when status is not 200
};

// "face.php": reads a request, applies the per-player limit, asks the
// database and writes the answer in the forms the game reads:
//   getMyScore      fbID,level,score,star   (empty: no result)
//   getFriendScore  fbID,level,score records separated by single spaces
//   synchronize     level,score,star; for every stored level, ascending
//   add             ok
class FaceService {
public:
    FaceService(const FaceRequestParser& parser, ScoreStore& store, WriteBatcher& writer, RateLimiter& perPlayer)
        : parser_(parser), store_(store), writer_(writer), perPlayer_(perPlayer) {}

    FaceAnswer Handle(std::string_view query);

private:
    FaceAnswer Answer(const GetMyScore& r);
    FaceAnswer Answer(const GetFriendScore& r);
    FaceAnswer Answer(const Synchronize& r);
    FaceAnswer Answer(const AddResult& r);

    const FaceRequestParser& parser_;
    ScoreStore& store_;
    WriteBatcher& writer_;
    RateLimiter& perPlayer_;
};

}  // namespace crumb::server
