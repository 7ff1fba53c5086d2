// face.php as the game's client speaks it, against a real server process on
// each kind of database.
#include "ServerFixture.h"

#include <gmock/gmock.h>

namespace crumb::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kAda = "900000000000001";
constexpr const char* kBen = "900000000000002";
constexpr const char* kCid = "900000000000003";

std::string Record(int level, int score, int star) {
    return std::to_string(level) + "," + std::to_string(score) + "," + std::to_string(star) + ";";
}

class Protocol : public ServerTest {};

TEST_P(Protocol, AnswersTheClientsRequestsInItsFormats) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    const int three = ScoreFor(1, 3), one = ScoreFor(1, 1);

    // Nothing stored yet: an empty answer, not an error.
    EXPECT_EQ(server->Get(q_.MyScore(kAda, 1)).status, 200);
    EXPECT_EQ(server->Get(q_.MyScore(kAda, 1)).body, "");

    // A posted result comes back with the score in field 2 and the stars in field 3.
    ASSERT_EQ(server->Get(q_.Add(kAda, 1, three, 3)).status, 200);
    EXPECT_EQ(server->Get(q_.MyScore(kAda, 1)).body, std::string(kAda) + ",1," + std::to_string(three) + ",3");

    // Friends: records separated by single spaces, id in field 0, score in field 2.
    ASSERT_EQ(server->Get(q_.Add(kBen, 1, one, 1)).status, 200);
    EXPECT_EQ(server->Get(q_.FriendScores({kBen, kAda, kCid}, 1)).body,
              std::string(kAda) + ",1," + std::to_string(three) + " " + kBen + ",1," + std::to_string(one));
    EXPECT_EQ(server->Get(q_.FriendScores({kCid}, 1)).body, "");

    // Synchronise: a level the server knows beyond the client's opened level
    // comes back, so the client opens the level after it; ascending order.
    const int seven = ScoreFor(7, 2);
    ASSERT_EQ(server->Get(q_.Add(kAda, 7, seven, 2)).status, 200);
    const int two = ScoreFor(2, 1);
    const auto sync = server->Get(q_.Sync(kAda, 4, Record(1, one, 1) + Record(2, two, 1) + "3,0,0;4,0,0;"));
    EXPECT_EQ(sync.status, 200);
    EXPECT_EQ(sync.body, Record(1, three, 3) + Record(2, two, 1) + Record(7, seven, 2));
}

TEST_P(Protocol, StoredValuesOnlyRise) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    const int high = ScoreFor(3, 3), low = ScoreFor(3, 1);
    ASSERT_EQ(server->Get(q_.Add(kCid, 3, high, 3)).status, 200);
    ASSERT_EQ(server->Get(q_.Add(kCid, 3, low, 1)).status, 200);
    EXPECT_EQ(server->Get(q_.MyScore(kCid, 3)).body, std::string(kCid) + ",3," + std::to_string(high) + ",3");
    // A synchronise with lower values keeps the stored ones and merges the rest.
    const auto sync = server->Get(q_.Sync(kCid, 3, Record(1, ScoreFor(1, 1), 1) + "2,0,0;" + Record(3, low, 1)));
    EXPECT_EQ(sync.body, Record(1, ScoreFor(1, 1), 1) + Record(3, high, 3));
}

// Every request here is one the game's client would never send; each must get
// a 4xx status with an empty body, never a 5xx. The hashes are right unless
// the case is about the hash, so the field itself is what gets refused.
TEST_P(Protocol, RefusesHostileQueriesWithA4xxAndAnEmptyBody) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    const FaceQueries& q = q_;
    const std::string fb = kAda;
    const auto add = [&](const std::string& fbText, const std::string& level, const std::string& score,
                         const std::string& star) {
        return "/face.php?act=add&fbID=" + fbText + "&level=" + level + "&score=" + score + "&star=" + star +
               "&hash=" + q.Hash(fbText + level + score);
    };
    const auto sync = [&](const std::string& opened, const std::string& data) {
        return "/face.php?act=synchronize&fbID=" + fb + "&openedLevel=" + opened + "&data=" + data +
               "&hash=" + q.Hash(fb);
    };
    const auto mine = [&](const std::string& fbText, const std::string& level) {
        return "/face.php?act=getMyScore&fbID=" + fbText + "&level=" + level + "&hash=" + q.Hash(level);
    };
    const std::string s1 = std::to_string(ScoreFor(1, 1)), s3 = std::to_string(ScoreFor(1, 3));
    std::string manyFriends;
    for (int k = 1; k <= 101; ++k) manyFriends += (k > 1 ? "%2c" : "") + std::to_string(900000000000000LL + k);

    const struct {
        const char* what;
        std::string target;
    } cases[] = {
        {"no query", "/face.php"},
        {"unknown act", "/face.php?act=drop&fbID=1&level=1&hash=" + q.Hash("1")},
        {"wrong hash", "/face.php?act=getMyScore&fbID=1&level=1&hash=" + q.Hash("2")},
        {"upper-case hash", "/face.php?act=getMyScore&fbID=1&level=1&hash=" + server::Md5Hex("1" + q.salt).substr(0, 31) + "A"},
        {"short hash", "/face.php?act=getMyScore&fbID=1&level=1&hash=abc"},
        {"hash of another salt", "/face.php?act=getMyScore&fbID=1&level=1&hash=" + server::Md5Hex("1salt")},
        {"duplicate parameter", mine(fb, "1") + "&level=2"},
        {"duplicate act", "/face.php?act=getMyScore&act=add&fbID=1&level=1&hash=" + q.Hash("1")},
        {"unknown parameter", mine(fb, "1") + "&debug=1"},
        {"missing parameter", "/face.php?act=getMyScore&level=1&hash=" + q.Hash("1")},
        {"empty parameter", mine(fb, "1") + "&"},
        {"parameter without =", mine(fb, "1") + "&x"},
        {"other escape", "/face.php?act=getMyScore&fbID=1%20&level=1&hash=" + q.Hash("1")},
        {"plus sign", "/face.php?act=getMyScore&fbID=%2b1&level=1&hash=" + q.Hash("1")},
        {"fbID with a leading zero", mine("0900000000000001", "1")},
        {"fbID zero", mine("0", "1")},
        {"fbID over 64 bits", mine("18446744073709551616", "1")},
        {"fbID huge", mine(std::string(400, '9'), "1")},
        {"fbID with letters", mine("12ab", "1")},
        {"level with a leading zero", mine(fb, "01")},
        {"level zero", mine(fb, "0")},
        {"level not shipped", mine(fb, std::to_string(ShippedLevels().LevelCount() + 1))},
        {"level negative", mine(fb, "-1")},
        {"level huge", mine(fb, "99999999999999999999999")},
        {"score zero", add(fb, "1", "0", "1")},
        {"score over 2^31-1", add(fb, "1", "2147483648", "3")},
        {"score huge", add(fb, "1", "999999999999999999999999999", "3")},
        {"star zero", add(fb, "1", s1, "0")},
        {"star=99", add(fb, "1", s3, "99")},
        {"three stars for a one-star score", add(fb, "1", s1, "3")},
        {"one star below the one-star score", add(fb, "1", std::to_string(ScoreFor(1, 1) - 1), "1")},
        {"no friends", "/face.php?act=getFriendScore&fbID=&level=1&hash=" + q.Hash("1")},
        {"an empty friend", "/face.php?act=getFriendScore&fbID=1%2c%2c2&level=1&hash=" + q.Hash("1")},
        {"101 friends", "/face.php?act=getFriendScore&fbID=" + manyFriends + "&level=1&hash=" + q.Hash("1")},
        {"comma in my own fbID", mine("1%2c2", "1")},
        {"descending data", sync("2", "2,0,0;1,0,0;")},
        {"repeated data", sync("2", "1,0,0;1,0,0;")},
        {"data beyond the opened level", sync("2", "1,0,0;2,0,0;3,0,0;")},
        {"data without the closing ;", sync("1", "1,0,0")},
        {"data record of four fields", sync("1", "1,0,0,0;")},
        {"data with stars and no score", sync("1", "1,0,2;")},
        {"data with star=99", sync("1", "1," + s3 + ",99;")},
        {"opened level zero", sync("0", "")},
        {"opened level past the last", sync("5000", "")},
        {"data record for level 5000", sync("1", "5000,1,1;")},
        {"30 KB query", mine(fb, "1") + std::string(30 * 1024, 'a')},
        {"30 KB of data", sync("2", "1,0,0;" + std::string(30 * 1024, ';'))},
    };
    for (const auto& c : cases) {
        const auto reply = server->Get(c.target.substr(0, 40 * 1024));
        EXPECT_GE(reply.status, 400) << c.what;
        EXPECT_LT(reply.status, 500) << c.what;
        EXPECT_EQ(reply.body, "") << c.what;
    }
    // None of them stored anything, and the server still answers.
    EXPECT_EQ(server->Get(q_.MyScore(fb, 1)).body, "");
    EXPECT_EQ(server->Get(q_.Add(fb, 1, ScoreFor(1, 1), 1)).status, 200);

    // Other methods and paths: 4xx too.
    httplib::Client client("127.0.0.1", server->Port());
    const auto post = client.Post(q_.MyScore(fb, 1).c_str(), "x", "text/plain");
    ASSERT_TRUE(post);
    EXPECT_GE(post->status, 400);
    EXPECT_LT(post->status, 500);
    EXPECT_EQ(server->Get("/face.php/../etc/passwd").status / 100, 4);
    EXPECT_EQ(server->Get("/nothing-here").body, "");
}

// A device's record from before a level's star scores were raised keeps its
// score and gets the stars that score earns now; the synchronise goes through.
TEST_P(Protocol, ASynchroniseRecordWithStarsItsScoreNoLongerEarnsKeepsTheEarnedStars) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    const int one = ScoreFor(1, 1);
    const auto sync = server->Get(q_.Sync(kBen, 2, Record(1, one, 3) + "2,0,0;"));
    EXPECT_EQ(sync.status, 200);
    EXPECT_EQ(sync.body, Record(1, one, 1));
}

TEST_P(Protocol, AcceptsTheUpperCaseCommaEscape) {
    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    ASSERT_EQ(server->Get(q_.Add(kBen, 2, ScoreFor(2, 2), 2)).status, 200);
    const auto reply =
        server->Get("/face.php?act=getFriendScore&fbID=" + std::string(kAda) + "%2C" + kBen + "&level=2&hash=" + q_.Hash("2"));
    EXPECT_EQ(reply.status, 200);
    EXPECT_THAT(reply.body, HasSubstr(std::string(kBen) + ",2,"));
    EXPECT_THAT(reply.body, Not(HasSubstr(kAda)));
}

INSTANTIATE_TEST_SUITE_P(Databases, Protocol, ::testing::Values(Database::SQLite, Database::PostgreSQL), Name);

}  // namespace
}  // namespace crumb::testing
