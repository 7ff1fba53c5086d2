// libFuzzer target for the score server's query reader: any bytes as the query
// of "face.php?". Most inputs fail the hash, so each input is read twice: as
// it is, and with its hash put right for the fields it names, which lets the
// fuzzer reach the shape checks behind the hash. Whatever is accepted must
// keep the rules the database relies on.
#include "server/FaceRequest.h"
#include "server/Md5.h"
#include "server/QueryString.h"

#include <cstdint>
#include <string>
#include <string_view>

using namespace crumb::server;

namespace {

const LevelRules& Rules() {
    static const LevelRules rules({{100, 200, 300}, {1000, 2000, 3000}, {5, 6, 7}}, 5);
    return rules;
}

void Require(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckAccepted(const FaceParse& parse) {
    if (!parse.request) {
        Require(parse.rejection.status >= 400 && parse.rejection.status < 500);
        return;
    }
    const auto& rules = Rules();
    if (const auto* add = std::get_if<AddResult>(&*parse.request)) {
        Require(rules.IsShipped(add->result.level));
        Require(add->result.score >= 1 && add->result.star >= 1 && add->result.star <= 3);
        Require(add->result.star <= rules.StarsFor(add->result.level, add->result.score));
        Require(!add->fbID.empty() && add->fbID.find_first_not_of("0123456789") == std::string::npos);
    } else if (const auto* sync = std::get_if<Synchronize>(&*parse.request)) {
        Require(sync->openedLevel >= 1 && sync->openedLevel <= rules.HighestOpenedLevel());
        int last = 0;
        for (const auto& r : sync->records) {
            Require(r.level > last && r.level <= sync->openedLevel);
            Require(r.score >= 0 && r.star >= 0 && r.star <= rules.StarsFor(r.level, r.score));
            last = r.level;
        }
    } else if (const auto* friends = std::get_if<GetFriendScore>(&*parse.request)) {
        Require(!friends->fbIDs.empty() && friends->fbIDs.size() <= FaceRequestParser::kMostFriends);
        Require(rules.IsShipped(friends->level));
    } else if (const auto* mine = std::get_if<GetMyScore>(&*parse.request)) {
        Require(rules.IsShipped(mine->level));
    }
}

// The query again, with the hash the client would have sent for its fields.
std::string WithRightHash(std::string_view query, const std::string& salt) {
    const auto q = ParseQuery(query);
    if (!q.Ok()) return {};
    const auto field = [&](const char* key) {
        const std::string* v = FindParam(q.params, key);
        return v ? *v : std::string();
    };
    const std::string act = field("act");
    std::string hashed = act == "synchronize" ? field("fbID")
                         : act == "add"       ? field("fbID") + field("level") + field("score")
                                              : field("level");
    std::string rebuilt;
    for (const auto& p : q.params) {
        if (!rebuilt.empty()) rebuilt += '&';
        std::string value = p.key == "hash" ? Md5Hex(hashed + salt) : p.value;
        rebuilt += p.key + "=" + value;  // commas stay unescaped: ParseQuery takes both
    }
    return rebuilt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view query(reinterpret_cast<const char*>(data), size);
    static const std::string salt = "FuzzSalt";
    const FaceRequestParser parser(Rules(), salt);
    CheckAccepted(parser.Parse(query));
    const std::string fixed = WithRightHash(query, salt);
    if (!fixed.empty()) CheckAccepted(parser.Parse(fixed));
    return 0;
}
