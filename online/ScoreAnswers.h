#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reading the score server's answers. The server is outside the game, so
// every number is read with bounds: a score fits 31 bits, stars are 0 to 3,
// a level lies within the game's levels. A field that is not such a number
// ends the reading there, as a body without the expected fields does.
namespace crumb::score_answers {

constexpr long long kLargestScore = 2147483647LL;

// A whole decimal number (an optional "-", then digits) within [low, high].
std::optional<long long> Number(std::string_view text, long long low, long long high);

// Splits at `separator`, keeping empty pieces.
std::vector<std::string_view> Split(std::string_view text, char separator);

// The body without the blanks and line ends a server may put around it.
std::string_view Trimmed(std::string_view body);

struct OwnScore {
    int score = 0;
    int star = 0;
};
// "fbID,level,score,star": fields 2 and 3. Nothing when they are missing or
// out of bounds.
std::optional<OwnScore> ReadOwnScore(std::string_view body);

// "id,level,score id,level,score ...": (id, score) pairs in order, records
// empty or with an empty id skipped, at most `most` of them; reading stops at
// the first record whose id or score is not a number in bounds.
std::vector<std::pair<std::uint64_t, std::uint64_t>> ReadFriendScores(std::string_view body, std::size_t most = 100);

struct SyncRecord {
    int level = 0;
    int score = 0;
    int star = 0;
};
// "level,score,star;..." in the server's order. Records of levels outside
// 1..maxLevel are left out (a record for level 5000 must not open level
// 5001); reading stops at the first record that is not three numbers.
std::vector<SyncRecord> ReadSyncRecords(std::string_view body, int maxLevel);

}  // namespace crumb::score_answers
