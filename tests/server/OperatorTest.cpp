// What an operator relies on: a fresh directory becomes a database, the salt
// comes from the settings or a salt file, the logs hold no query, limits hold,
// and SIGTERM stops the server cleanly.
#include "ServerFixture.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>

#include <fstream>
#include <sstream>

namespace crumb::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A file that cannot be opened gives an empty string, not an error. A check that some text is
// absent would then pass, so callers also check for text that must be there.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class Operator : public SqliteServerTest {};

TEST_F(Operator, AFreshDirectoryBecomesAWriteAheadLogDatabaseWithTheGamesOwnSalt) {
    // The test creates neither of these two levels, so the server has to make both.
    const auto data = dir_.Path() / "new" / "data";
    // No salt file: the salt of the game's settings file, as the client has it.
    ServerProcess server({"--data-dir", data.string(), "--log-level", "info"});
    ASSERT_TRUE(server.Started()) << server.Output();
    // Two signers send the same add. The one with the settings file's salt gets 200 and q_, which
    // signs with the fixture's salt, gets 403, so the hash alone decides.
    FaceQueries game;
    game.salt = "LocalDevSaltReplaceOnTheServerToo0000";
    EXPECT_EQ(server.Get(game.Add("77", 1, ScoreFor(1, 1), 1)).status, 200);
    EXPECT_EQ(server.Get(q_.Add("77", 1, ScoreFor(1, 1), 1)).status, 403);

    sqlite3* db = nullptr;
    // The server is still running, so the file is opened read-only beside it. Write-ahead mode is
    // stored in the database file itself, which is why a second connection sees what the server
    // set.
    ASSERT_EQ(sqlite3_open_v2((data / "scores.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // The text belongs to the statement and is gone after sqlite3_finalize, so it is compared
    // first.
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    sqlite3_finalize(stmt);
    sqlite3_close(db);

    // The log may tell the salt's length, enough to spot a wrong file, but not the salt itself.
    EXPECT_THAT(server.Output(), HasSubstr("37 characters"));
    EXPECT_THAT(server.Output(), Not(HasSubstr(game.salt)));
}

TEST_F(Operator, TheAccessLogHoldsPathsButNoQueries) {
    const auto log = dir_.Path() / "access.log";
    auto server = StartServer({"--access-log", log.string()});
    ASSERT_TRUE(server->Started());
    const std::string player = "4455667788";
    EXPECT_EQ(server->Get(q_.Add(player, 1, ScoreFor(1, 1), 1)).status, 200);
    // The extra x spoils the query, so the log gets a refused request as well as an answered one.
    EXPECT_EQ(server->Get(q_.MyScore(player, 1) + "x").status, 400);
    // The log is read after the process has ended, so no line can still be waiting in a buffer.
    server->Signal(SIGTERM);
    EXPECT_EQ(server->WaitExit(std::chrono::seconds(10)), 0) << server->Output();
    const std::string text = ReadAll(log);
    EXPECT_THAT(text, HasSubstr("\"GET /face.php\" 200"));
    EXPECT_THAT(text, HasSubstr("\"GET /face.php\" 400"));
    EXPECT_THAT(text, Not(HasSubstr(player)));
    EXPECT_THAT(text, Not(HasSubstr("hash")));
}

TEST_F(Operator, SigtermCommitsAndStopsWithStatusZero) {
    auto server = StartServer({"--log-level", "info"});
    ASSERT_TRUE(server->Started());
    EXPECT_EQ(server->Get(q_.Add("5", 2, ScoreFor(2, 2), 2)).status, 200);
    server->Signal(SIGTERM);
    EXPECT_EQ(server->WaitExit(std::chrono::seconds(10)), 0);
    EXPECT_THAT(server->Output(), HasSubstr("Stopped"));
    // A second process has to read the score back, which shows that it outlived the first one's
    // memory.
    auto again = StartServer();
    EXPECT_EQ(again->Get(q_.MyScore("5", 2)).body, "5,2," + std::to_string(ScoreFor(2, 2)) + ",2");
}

TEST_F(Operator, RateLimitsHoldPerAddressAndPerPlayer) {
    {
        // The burst of 5 lets five requests through and the sixth gets 429; at a rate of 0.01
        // nothing noticeable refills meanwhile. The limit not under test is set to 0, which turns
        // it off.
        ServerProcess server({"--data-dir", (dir_.Path() / "a").string(), "--salt-file",
                              (dir_.Path() / "salt").string(), "--rate-per-address", "0.01", "--burst-per-address",
                              "5", "--rate-per-player", "0", "--log-level", "warn"});
        ASSERT_TRUE(server.Started()) << server.Output();
        for (int k = 0; k < 5; ++k) EXPECT_EQ(server.Get("/healthz").status, 200);
        const auto limited = server.Get("/healthz");
        EXPECT_EQ(limited.status, 429);
        EXPECT_EQ(limited.body, "");
    }
    ServerProcess server({"--data-dir", (dir_.Path() / "b").string(), "--salt-file", (dir_.Path() / "salt").string(),
                          "--rate-per-address", "0", "--rate-per-player", "0.01", "--burst-per-player", "3",
                          "--log-level", "warn"});
    ASSERT_TRUE(server.Started()) << server.Output();
    // Each add is valid and raises the score, so the fourth one can fail only for its count.
    // Player 12 sends from the same address and still gets 200, so the count is kept by player.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(server.Get(q_.Add("11", 1, ScoreFor(1, 1) + k, 1)).status, 200);
    EXPECT_EQ(server.Get(q_.Add("11", 1, ScoreFor(1, 1) + 9, 1)).status, 429);
    EXPECT_EQ(server.Get(q_.Add("12", 1, ScoreFor(1, 1), 1)).status, 200);  // another player still may
}

TEST_F(Operator, TheCommandLineExplainsItselfAndRefusesNonsense) {
    ServerProcess help({"--help"});
    EXPECT_FALSE(help.Started());
    EXPECT_EQ(help.WaitExit(std::chrono::seconds(5)), 0);

    ServerProcess unknown({"--no-such-option", "1"});
    // Status 2 stands for a command line that cannot be understood, status 1 for a setting whose
    // content is refused.
    EXPECT_EQ(unknown.WaitExit(std::chrono::seconds(5)), 2);
    EXPECT_THAT(unknown.Output(), HasSubstr("unknown option --no-such-option"));

    // The temporary stream closes at the end of the statement, so the file is complete before the
    // server starts. The error has to name the rule without repeating the file's content.
    std::ofstream(dir_.Path() / "bad-salt") << "has spaces in it\n";
    ServerProcess badSalt({"--data-dir", (dir_.Path() / "c").string(), "--salt-file",
                           (dir_.Path() / "bad-salt").string()});
    EXPECT_EQ(badSalt.WaitExit(std::chrono::seconds(5)), 1);
    EXPECT_THAT(badSalt.Output(), HasSubstr("letters and digits"));
    EXPECT_THAT(badSalt.Output(), Not(HasSubstr("has spaces")));
}

TEST_F(Operator, AConfigFileSetsWhatTheCommandLineDoesNotOverride) {
    // Keys are the option names without their dashes. The first line is a comment, which strict
    // JSON does not allow, so the reader has to accept it.
    std::ofstream(dir_.Path() / "server.json") << "// operator's settings\n{\"salt-file\": \""
                                               << (dir_.Path() / "salt").string() << "\", \"data-dir\": \""
                                               << (dir_.Path() / "d").string()
                                               << "\", \"rate-per-address\": 0, \"log-level\": \"warn\"}";
    ServerProcess server({"--config", (dir_.Path() / "server.json").string(), "--rate-per-player", "0"});
    ASSERT_TRUE(server.Started()) << server.Output();
    // The command line names neither salt nor data directory. The 200 proves that the salt came
    // from the file, and the database under d proves the same for the directory.
    EXPECT_EQ(server.Get(q_.Add("13", 1, ScoreFor(1, 1), 1)).status, 200);
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "d" / "scores.sqlite3"));
}

}  // namespace
}  // namespace crumb::testing
