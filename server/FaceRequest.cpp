/*
 * Turns the raw query of a score request into a typed request, or into a refusal with an HTTP
 * status and a reason. Parse picks the branch by act; in each one the set of keys is checked
 * first, then the hash, then the values, and the first fault ends it. That order matters, because
 * Fields looks values up without a null test and relies on the key check. Parsing changes no state
 * and consults just the salt and the level rules.
 */
#include "server/FaceRequest.h"

#include "server/Md5.h"
#include "server/QueryString.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace crumb::server {
namespace {

constexpr unsigned long long kLargestId = std::numeric_limits<std::uint64_t>::max();

FaceParse Refuse(int status, std::string reason) {
    FaceParse parse;
    parse.rejection = {status, std::move(reason)};
    return parse;
}

bool IsLowerHex(std::string_view text) {
    // The length is part of the test: an MD5 in hex is 32 digits.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A social id: decimal digits within 64 bits, never 0. Kept as the text it
// came as, which is its one canonical spelling.
bool IsSocialId(std::string_view text) {
    const auto id = ParseCanonicalNumber(text, kLargestId);
    return id && *id > 0;
}

// Splits "a,b,c" at commas; an empty piece is kept so the caller refuses it.
std::vector<std::string_view> SplitAtCommas(std::string_view text) {
    // "5,,7" gives three pieces with an empty middle, and an empty text gives one empty piece, not
    // none. The pieces are views into the caller's text, which must outlive them.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return pieces;
        start = comma + 1;
    }
}

// The parameters of one act, all required, none other allowed.
class Fields {
public:
    explicit Fields(const std::vector<QueryParam>& params) : params_(params) {}

    // Empty when the set of keys is exactly `keys`; else what is wrong.
    std::string CheckKeys(std::initializer_list<std::string_view> keys) const {
        for (const auto& key : keys)
            if (!FindParam(params_, key)) return "missing parameter " + std::string(key);
        // Every wanted key was found above, so a differing count means something extra, be it a
        // foreign key or a repeated one.
        if (params_.size() != keys.size()) return "unknown parameter";
        return {};
    }
    // Valid just for keys that CheckKeys has confirmed; an absent one would dereference null.
    const std::string& operator[](std::string_view key) const { return *FindParam(params_, key); }

private:
    const std::vector<QueryParam>& params_;
};

}  // namespace

FaceParse FaceRequestParser::Parse(std::string_view query) const {
    const QueryParse q = ParseQuery(query);
    if (!q.Ok()) return Refuse(400, q.error);
    const Fields f(q.params);
    const std::string* act = FindParam(q.params, "act");
    if (!act) return Refuse(400, "no act");

    // The hash first: it is cheap, and what fails it did not come from our client.
    const auto checkHash = [&](std::string hashed) -> std::optional<FaceParse> {
        const std::string& hash = f["hash"];
        if (!IsLowerHex(hash)) return Refuse(400, "malformed hash");
        // The hashed text is the act's own choice of fields, then the salt: the level for the two
        // reads, fbID for synchronize. For add with fbID 12, level 3 and score 450 it is 123450
        // plus the salt.
        hashed += salt_;
        if (!SameSecretText(Md5Hex(hashed), hash)) return Refuse(403, "wrong hash");
        return std::nullopt;
    };
    const auto shippedLevel = [&](const std::string& text) -> int {
        const auto level = ParseCanonicalNumber(text, std::numeric_limits<int>::max());
        // 0 stands for both a malformed number and a level that is not shipped, so callers can
        // store the result and test it in one step.
        return level && levels_.IsShipped(static_cast<int>(*level)) ? static_cast<int>(*level) : 0;
    };

    if (*act == "getMyScore") {
        if (auto wrong = f.CheckKeys({"act", "fbID", "level", "hash"}); !wrong.empty()) return Refuse(400, wrong);
        if (auto refused = checkHash(f["level"])) return *refused;
        GetMyScore r;
        if (!IsSocialId(f["fbID"])) return Refuse(400, "malformed fbID");
        r.fbID = f["fbID"];
        if (!(r.level = shippedLevel(f["level"]))) return Refuse(400, "level not shipped");
        return {FaceRequest(std::move(r)), {}};
    }
    if (*act == "getFriendScore") {
        if (auto wrong = f.CheckKeys({"act", "fbID", "level", "hash"}); !wrong.empty()) return Refuse(400, wrong);
        if (auto refused = checkHash(f["level"])) return *refused;
        GetFriendScore r;
        const auto ids = SplitAtCommas(f["fbID"]);
        // Counted before repeats are dropped, so repeats use up the allowance too.
        if (ids.size() > kMostFriends) return Refuse(400, "too many friends");
        for (const auto id : ids) {
            if (!IsSocialId(id)) return Refuse(400, "malformed fbID");
            // Keeps the first of each id in the order sent: 5,7,5 becomes 5,7.
            if (std::find(r.fbIDs.begin(), r.fbIDs.end(), id) == r.fbIDs.end()) r.fbIDs.emplace_back(id);
        }
        if (!(r.level = shippedLevel(f["level"]))) return Refuse(400, "level not shipped");
        return {FaceRequest(std::move(r)), {}};
    }
    if (*act == "synchronize") {
        if (auto wrong = f.CheckKeys({"act", "fbID", "openedLevel", "data", "hash"}); !wrong.empty())
            return Refuse(400, wrong);
        if (auto refused = checkHash(f["fbID"])) return *refused;
        Synchronize r;
        if (!IsSocialId(f["fbID"])) return Refuse(400, "malformed fbID");
        r.fbID = f["fbID"];
        const auto opened = ParseCanonicalNumber(f["openedLevel"], std::numeric_limits<int>::max());
        if (!opened || *opened < 1 || *opened > static_cast<unsigned long long>(levels_.HighestOpenedLevel()))
            return Refuse(400, "openedLevel out of range");
        r.openedLevel = static_cast<int>(*opened);
        // level,score,star; for each level, each record closed by ";".
        std::string_view data = f["data"];
        // Empty data is valid and means no records, while 1,500,2;2,0,0; is read as two. Each turn
        // cuts one record off the front, and its pieces stay valid because they point into the
        // parameter's own text.
        while (!data.empty()) {
            const auto end = data.find(';');
            if (end == std::string_view::npos) return Refuse(400, "data record without ;");
            const auto fields = SplitAtCommas(data.substr(0, end));
            data.remove_prefix(end + 1);
            if (fields.size() != 3) return Refuse(400, "data record without three fields");
            // Bounded by the openedLevel just read: with 5 opened, a record for level 6 is
            // refused.
            const auto level = ParseCanonicalNumber(fields[0], static_cast<unsigned long long>(r.openedLevel));
            const auto score = ParseCanonicalNumber(fields[1], kLargestScore);
            const auto star = ParseCanonicalNumber(fields[2], 3);
            if (!level || *level < 1 || !score || !star) return Refuse(400, "data record out of range");
            LevelResult record{static_cast<int>(*level), static_cast<int>(*score), static_cast<int>(*star)};
            // Strictly rising levels mean a comparison with the last record is enough to rule out
            // a level given twice.
            if (!r.records.empty() && record.level <= r.records.back().level)
                return Refuse(400, "data records not ascending");
            if (record.score == 0 && record.star != 0) return Refuse(400, "data record with stars and no score");
            // A record with score 0 passes even for a level that is not shipped; one with a score
            // does not.
            if (record.score > 0 && !levels_.IsShipped(record.level))
                return Refuse(400, "data record for a level not shipped");
            // A device keeps the stars a score earned when it was played; a later
            // game version may ask more of a star. Such a record is kept with the
            // stars its score earns now, rather than refusing the player's whole
            // synchronise from then on.
            record.star = std::min(record.star, levels_.StarsFor(record.level, record.score));
            // The stars are now at most what the score earns: 3 sent with a score worth 2 is kept
            // as 2, and 1 sent stays 1.
            r.records.push_back(record);
        }
        return {FaceRequest(std::move(r)), {}};
    }
    if (*act == "add") {
        if (auto wrong = f.CheckKeys({"act", "fbID", "level", "score", "star", "hash"}); !wrong.empty())
            return Refuse(400, wrong);
        if (auto refused = checkHash(f["fbID"] + f["level"] + f["score"])) return *refused;
        AddResult r;
        if (!IsSocialId(f["fbID"])) return Refuse(400, "malformed fbID");
        r.fbID = f["fbID"];
        if (!(r.result.level = shippedLevel(f["level"]))) return Refuse(400, "level not shipped");
        const auto score = ParseCanonicalNumber(f["score"], kLargestScore);
        if (!score || *score < 1) return Refuse(400, "score out of range");
        r.result.score = static_cast<int>(*score);
        const auto star = ParseCanonicalNumber(f["star"], 3);
        if (!star || *star < 1) return Refuse(400, "star out of range");
        r.result.star = static_cast<int>(*star);
        // Here too many stars are refused, where synchronize lowers them; fewer than the score
        // earns are accepted.
        if (r.result.star > levels_.StarsFor(r.result.level, r.result.score))
            return Refuse(400, "more stars than the score earns");
        return {FaceRequest(std::move(r)), {}};
    }
    return Refuse(400, "unknown act");
}

}  // namespace crumb::server
