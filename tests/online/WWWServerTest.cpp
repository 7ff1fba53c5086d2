// The score client against a real crumb_server, and against canned answers
// where a misbehaving server is the point.
#include "online/WWWServer.h"

#include "ServerProcess.h"
#include "engine/HttpClient.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "server/LevelRules.h"
#include "tests/support/LogLines.h"

#include <gmock/gmock.h>

#include <atomic>
#include <fstream>
#include <thread>

namespace crumb {
namespace {

using testing::ServerProcess;
using testing::TempDir;
using ::testing::Contains;
using ::testing::HasSubstr;

// The server's salt file and the client's secretKey both get this text; they must agree, since the
// request hashes are made from it.
constexpr const char* kSalt = "ClientTestSaltClientTestSalt012345678";
constexpr const char* kMe = "900000000000001";

// The least score that earns `stars` on a shipped level, as the server reads
// the level files: the server refuses more stars than a score earns.
int ScoreFor(int level, int stars) {
    // The level files are read once, on the first call, and kept for the whole run, so the
    // reference taken below stays valid. The error text is dropped.
    static const server::LevelRules rules = [] {
        std::string error;
        return server::LevelRules::FromDirectory(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets" / "Levels", 100,
                                                 error);
    }();
    const auto& s = rules.Stars(level);
    return stars == 1 ? s.oneStar : stars == 2 ? s.twoStars : s.threeStars;
}

HttpSettings LoopbackOnly() {
    HttpSettings settings;
    settings.useSystemProxy = false;
    settings.totalTimeout = std::chrono::seconds(5);
    return settings;
}

// A server that answers face.php with whatever the test says.
class CannedServer {
public:
    explicit CannedServer(std::function<void(const httplib::Request&, httplib::Response&)> answer) {
        server_.Get("/face.php", std::move(answer));
        server_.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // Binding comes before the thread starts, so the port the system picked is known as soon
        // as the constructor returns, and a test can build its client from Port().
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Bounded: two seconds for the listening thread to start.
        for (int i = 0; i < 200 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ~CannedServer() {
        // The order matters: listen_after_bind() returns only after stop(), so joining first would
        // wait for ever. The join also means no answer function is still running when the test's
        // captured locals go away.
        server_.stop();
        thread_.join();
    }
    int Port() const { return port_; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class WWWServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(dir_.Path() / "salt") << kSalt << "\n";
        data_ = std::make_unique<GameData>(dir_.Path() / "save", Settings());
    }

    void StartRealServer() {
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--data-dir", (dir_.Path() / "db").string(), "--salt-file", (dir_.Path() / "salt").string(),
            "--rate-per-address", "0", "--rate-per-player", "0", "--log-level", "warn", "--access-log", "off"});
        ASSERT_TRUE(server_->Started()) << server_->Output();
        MakeClient(server_->Port());
    }
    // Replaces the client of an earlier call, so one test can talk to several servers in turn. The
    // HttpClient and the GameData stay the same, and with them what was saved before.
    void MakeClient(int port, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        WWWServer::Config config;
        config.baseUrl = "http://127.0.0.1:" + std::to_string(port) + "/face.php?";
        config.secretKey = kSalt;
        config.timeout = timeout;
        www_ = std::make_unique<WWWServer>(http_, *data_, config);
    }
    // Moves every request along until none is left; bounded to ten seconds.
    void Settle() {
        // Both counts have to reach zero, because an answer can lead to a new request: a stored
        // score better than the server's is posted after the server has replied. Poll() runs first
        // so that Update() sees what has just arrived.
        for (int i = 0; i < 10'000 && (www_->InFlight() > 0 || http_.InFlight() > 0); ++i) {
            http_.Poll();
            www_->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(www_->InFlight(), 0u);
    }
    std::string ServerBody(const std::string& query) { return server_->Get("/face.php?" + query).body; }

    TempDir dir_;
    std::unique_ptr<GameData> data_;
    std::unique_ptr<ServerProcess> server_;
    HttpClient http_{LoopbackOnly()};  // ends before the server, so no idle connection holds up its stop
    // Built from http_ and *data_, so it is declared after them and destroyed before them.
    std::unique_ptr<WWWServer> www_;
    testing::LogLines log_;
};

TEST_F(WWWServerTest, OwnScoreTakesAHigherServerScoreAndPostsAHigherStoredOne) {
    StartRealServer();
    const int best = ScoreFor(1, 3);
    www_->PostScoreStar(kMe, 1, best, 3);
    Settle();
    // The device knows only a one-star score while the server already has the three-star one, so
    // the server's result has to reach both the answer and the saved record.
    data_->SaveLevelStatistics(1, ScoreFor(1, 1), 1);
    WWWServer::MyScoreAnswer answer;
    // The callback writes to a local of the test, which is why Settle() follows before the local
    // is read or goes out of scope.
    www_->GetMyScoreStar(kMe, 1, [&](const WWWServer::MyScoreAnswer& a) { answer = a; });
    Settle();
    EXPECT_EQ(answer.level, 1);
    EXPECT_EQ(answer.score, best);
    EXPECT_EQ(data_->GetLevelScore(1), best);
    EXPECT_EQ(data_->GetLevelStar(1), 3);

    // Stored higher than the server's: the stored result goes up, and shows.
    const int stored = ScoreFor(2, 2);
    data_->SaveLevelStatistics(2, stored, 2);
    www_->PostScoreStar(kMe, 2, ScoreFor(2, 1), 1);
    Settle();
    www_->GetMyScoreStar(kMe, 2, [&](const WWWServer::MyScoreAnswer& a) { answer = a; });
    Settle();
    EXPECT_EQ(answer.level, 2);
    EXPECT_EQ(www_->myScore, stored);
    WWWServer::MyScoreAnswer again;
    www_->GetMyScoreStar(kMe, 2, [&](const WWWServer::MyScoreAnswer& a) { again = a; });
    Settle();
    EXPECT_EQ(again.score, stored);
}

TEST_F(WWWServerTest, NothingWorthKeepingIsNotSent) {
    StartRealServer();
    bool ran = false, sent = true;
    // Zero stars are refused at once: the callback has run with false before PostScoreStar
    // returns, with no Settle() between. Both flags start at the opposite value, so a callback
    // that never ran could not pass.
    www_->PostScoreStar(kMe, 3, 5000, 0, [&](bool ok) { ran = true; sent = ok; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(sent);
    www_->GetMyScoreStar(kMe, 3);  // empty answer, stored 0: no post follows
    Settle();
    EXPECT_EQ(www_->myScore, 0);
    EXPECT_EQ(http_.InFlight(), 0u);
}

TEST_F(WWWServerTest, FriendScoresComeTaggedWithTheirLevel) {
    StartRealServer();
    // Scores must earn the stars posted with them. A hundred points above the one-star limit still
    // earns one star, and keeps the two friends' results apart.
    const int low = ScoreFor(5, 1), high = ScoreFor(5, 1) + 100;
    www_->PostScoreStar("111", 5, low, 1);
    www_->PostScoreStar("222", 5, high, 1);
    Settle();
    WWWServer::FriendScoresAnswer answer;
    // Only two of the four ids can come back: 333 never posted a score, and the last is not a
    // number. Neither may spoil the answer for the others.
    www_->GetFriendScoresStars({"111", "222", "333", "not-an-id"}, 5,
                               [&](const WWWServer::FriendScoresAnswer& a) { answer = a; });
    Settle();
    EXPECT_EQ(answer.level, 5);
    EXPECT_EQ(www_->friendScoresLevel, 5);
    using Pair = std::pair<std::uint64_t, std::uint64_t>;
    EXPECT_THAT(answer.scores, ::testing::UnorderedElementsAre(Pair(111, low), Pair(222, high)));
}

TEST_F(WWWServerTest, SynchroniseOpensPastTheServersLevelsAndSendsWhatTheDeviceHasBetter) {
    StartRealServer();
    // Each side is ahead somewhere: the server knows level 7, the device has the better level 1.
    // The merge must open level 7 + 1 = 8 from the device's 4, and send the three-star score up.
    const int seventh = ScoreFor(7, 1), best = ScoreFor(1, 3);
    www_->PostScoreStar(kMe, 7, seventh, 1);
    www_->PostScoreStar(kMe, 1, ScoreFor(1, 1), 1);
    Settle();
    data_->SaveOpendedLevel(4);
    data_->SaveLevelStatistics(1, best, 3);
    bool called = false;
    www_->synchronizeScore(kMe, [&] { called = true; });
    Settle();
    EXPECT_TRUE(called);
    EXPECT_EQ(data_->GetOpendedLevel(), 8);
    EXPECT_EQ(data_->GetLevelScore(7), seventh);
    // The device's better level 1 reached the server in the merge itself.
    EXPECT_EQ(ServerBody("act=getMyScore&fbID=" + std::string(kMe) + "&level=1&hash=" +
                         WWWServer::Md5Sum("1" + std::string(kSalt))),
              std::string(kMe) + ",1," + std::to_string(best) + ",3");
}

TEST_F(WWWServerTest, AHostileSynchroniseAnswerNeitherLowersNorOverrunsTheOpenedLevel) {
    const struct {
        const char* body;
        int opened;
    } cases[] = {
        {"9,100,1;6,100,1;", 10},  // descending: the later, lower record must not lower it
        {"5000,1,1;", 4},          // past the last level: nothing opens
        {"100,5,1;", 100},         // the last level opens only itself
    };
    for (const auto& c : cases) {
        CannedServer canned([&](const httplib::Request&, httplib::Response& res) { res.set_content(c.body, "text/plain"); });
        // Sets the level back to 4 for each case; otherwise the 10 opened by the first answer
        // would still stand when the second is checked.
        data_->SaveOpendedLevel(4);
        MakeClient(canned.Port());
        bool called = false;
        www_->synchronizeScore(kMe, [&] { called = true; });
        Settle();
        EXPECT_TRUE(called) << c.body;
        EXPECT_EQ(data_->GetOpendedLevel(), c.opened) << c.body;
    }
}

TEST_F(WWWServerTest, ErrorsAndSilenceStillEndInTheCallback) {
    // An error status: its body is not read as scores.
    {
        CannedServer canned([](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            // This body would read as 3000 points and three stars, so the 800 expected below shows
            // that the status was looked at first.
            res.set_content("1,2,3000,3", "text/plain");
        });
        MakeClient(canned.Port());
        data_->SaveLevelStatistics(1, 800, 1);
        WWWServer::MyScoreAnswer answer;
        www_->GetMyScoreStar(kMe, 1, [&](const WWWServer::MyScoreAnswer& a) { answer = a; });
        Settle();
        EXPECT_EQ(answer.score, 800);
        EXPECT_EQ(data_->GetLevelScore(1), 800);
        EXPECT_THAT(log_.Lines(), Contains(HasSubstr("There was an error getting my high score: HTTP status 500")));
    }
    // A server that never answers: the deadline ends the wait.
    {
        // Declared before the server because its handler reads the flag until the server's
        // destructor has joined the thread.
        std::atomic<bool> release{false};
        CannedServer canned([&](const httplib::Request&, httplib::Response&) {
            for (int i = 0; i < 300 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        });
        // The handler can hold its answer for 300 × 10 ms = 3 s. Ending in under two seconds
        // therefore means the 200 ms deadline ended the wait, not the reply.
        MakeClient(canned.Port(), std::chrono::milliseconds(200));
        bool called = false;
        const auto start = std::chrono::steady_clock::now();
        www_->synchronizeScore(kMe, [&] { called = true; });
        Settle();
        EXPECT_TRUE(called);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_THAT(log_.Lines(), Contains(HasSubstr("timed out")));
        // Lets the handler leave its loop at its next check, so the server's destructor does not
        // wait out the rest of the three seconds.
        release = true;
    }
    // Nobody listening at all.
    MakeClient(1);
    bool called = false;
    www_->synchronizeScore(kMe, [&] { called = true; });
    Settle();
    EXPECT_TRUE(called);
}

TEST_F(WWWServerTest, AClosingClientStillRunsEveryCallback) {
    CannedServer canned([](const httplib::Request&, httplib::Response&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    MakeClient(canned.Port());
    bool called = false;
    www_->synchronizeScore(kMe, [&] { called = true; });
    // One Poll() gets the request going without finishing it, as the server sleeps for 300 ms.
    // Nothing polls after the reset, so the callback has to run while the client is being
    // destroyed.
    http_.Poll();
    www_.reset();
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace crumb
