#pragma once

#include "server/LevelRules.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace crumb::server {

struct LevelResult {
    int level = 0;
    int score = 0;
    int star = 0;
    bool operator==(const LevelResult&) const = default;
};

struct GetMyScore {
    std::string fbID;
    int level = 0;
};
struct GetFriendScore {
    std::vector<std::string> fbIDs;  // without repeats, in the order sent
    int level = 0;
};
struct Synchronize {
    std::string fbID;
    int openedLevel = 0;
    // Ascending by level; stars no more than each score earns on the levels
    // as shipped now.
    std::vector<LevelResult> records;
};
struct AddResult {
    std::string fbID;
    LevelResult result;
};

using FaceRequest = std::variant<GetMyScore, GetFriendScore, Synchronize, AddResult>;

// Why a request was refused: the HTTP status to answer with (its body stays
// empty) and a reason for the server's own log, which never quotes values.
struct Rejection {
    int status = 400;
    std::string reason;
};

struct FaceParse {
    std::optional<FaceRequest> request;
    Rejection rejection;  // when there is no request
};

// Reads the query of "face.php?" as the game's client writes it, and refuses
// everything it would not write. The salt ships inside every copy of the game,
// so a right hash proves little: every field is checked on its own as well.
class FaceRequestParser {
public:
    static constexpr unsigned long long kLargestScore = 2147483647ULL;
    static constexpr std::size_t kMostFriends = 100;

    FaceRequestParser(const LevelRules& levels, std::string salt) : levels_(levels), salt_(std::move(salt)) {}

    FaceParse Parse(std::string_view query) const;

private:
    const LevelRules& levels_;
    std::string salt_;
};

}  // namespace crumb::server
