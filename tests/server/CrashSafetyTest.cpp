// The server killed with SIGKILL while adds pour in: every add it answered 200
// must be in the database when it comes back.
#include "ServerFixture.h"

#include <signal.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace crumb::testing {
namespace {

class CrashSafety : public ServerTest {};

TEST_P(CrashSafety, NoAnsweredAddIsLostWhenTheServerIsKilled) {
    constexpr int kRounds = 3, kClients = 6, kMostAddsPerClient = 3000;
    const int level = 1, star = 1, base = ScoreFor(level, 1);
    std::map<std::string, int> acknowledged;  // player -> highest score answered 200
    std::mutex mutex;
    // How many answered adds the restarted server does not have.
    const auto lost = [&](const ServerProcess& server) {
        int missing = 0;
        for (const auto& [player, score] : acknowledged) {
            const auto reply = server.Get(q_.MyScore(player, level));  // fbID,level,score,star
            const auto fields = reply.body.substr(reply.body.find(',') + 1);
            const int stored = reply.body.empty() ? 0 : std::stoi(fields.substr(fields.find(',') + 1));
            if (stored < score) ++missing;
        }
        return missing;
    };

    for (int round = 0; round < kRounds; ++round) {
        auto server = StartServer();
        ASSERT_TRUE(server->Started());
        EXPECT_EQ(lost(*server), 0) << "after restart " << round;
        std::atomic<int> answered{0};
        std::atomic<bool> stop{false};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", server->Port());
                client.set_connection_timeout(std::chrono::seconds(2));
                client.set_read_timeout(std::chrono::seconds(2));
                const std::string player = std::to_string(910000000000000LL + round * 100 + c);
                for (int k = 0; k < kMostAddsPerClient && !stop; ++k) {
                    const int score = base + k;
                    const auto result = client.Get(q_.Add(player, level, score, star));
                    if (!result) break;  // the server is gone
                    if (result->status != 200) continue;
                    ++answered;
                    std::lock_guard lock(mutex);
                    acknowledged[player] = std::max(acknowledged[player], score);
                }
            });
        }
        // Kill it mid-stream, once a good number of adds went through
        // (bounded: at most two seconds of waiting).
        for (int wait = 0; wait < 200 && answered < 300; ++wait) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server->Signal(SIGKILL);
        EXPECT_GT(server->WaitExit(std::chrono::seconds(5)), 0);
        stop = true;
        for (auto& t : clients) t.join();
        EXPECT_GE(answered.load(), 300) << "round " << round;
    }

    auto server = StartServer();
    ASSERT_TRUE(server->Started());
    EXPECT_EQ(acknowledged.size(), static_cast<std::size_t>(kRounds * kClients));
    EXPECT_EQ(lost(*server), 0) << "after the last restart";
}

INSTANTIATE_TEST_SUITE_P(Databases, CrashSafety, ::testing::Values(Database::SQLite, Database::PostgreSQL), Name);

}  // namespace
}  // namespace crumb::testing
