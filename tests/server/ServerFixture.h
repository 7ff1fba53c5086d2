/*
 * Builds hashed request paths and runs servers on throwaway storage for the server tests. SetUp
 * hands the database kind to Prepare, which writes the salt file and, for PostgreSQL, makes a
 * database; StartServer comes after that, since Arguments points the server at both. Queries and
 * server share one salt: q_ hashes with the same constant that Prepare writes out. ScoreFor takes
 * star thresholds from the shipped level data, so tests need no copied numbers.
 */
#pragma once

#include "PgCluster.h"
#include "ServerProcess.h"
#include "server/LevelRules.h"
#include "server/Md5.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace crumb::testing {

inline const char* const kTestSalt = "TestSaltForTheServerSuite0123456789ab";

// The queries the game's client sends, with their hashes.
struct FaceQueries {
    // Changing this alters only this object's hashes; the salt file keeps kTestSalt.
    std::string salt = kTestSalt;

    std::string Hash(const std::string& text) const { return server::Md5Hex(text + salt); }
    std::string MyScore(const std::string& fb, int level) const {
        return "/face.php?act=getMyScore&fbID=" + fb + "&level=" + std::to_string(level) +
               "&hash=" + Hash(std::to_string(level));
    }
    std::string FriendScores(const std::vector<std::string>& ids, int level) const {
        std::string joined;
        // The separator is written already escaped, because ServerProcess::Get sends the query
        // without encoding it: ids 7 and 8 become "7%2c8".
        for (const auto& id : ids) joined += (joined.empty() ? "" : "%2c") + id;
        return "/face.php?act=getFriendScore&fbID=" + joined + "&level=" + std::to_string(level) +
               "&hash=" + Hash(std::to_string(level));
    }
    std::string Sync(const std::string& fb, int opened, const std::string& data) const {
        return "/face.php?act=synchronize&fbID=" + fb + "&openedLevel=" + std::to_string(opened) + "&data=" + data +
               "&hash=" + Hash(fb);
    }
    std::string Add(const std::string& fb, int level, int score, int star) const {
        // The hashed text is fbID, level and score run together without separators: player 7,
        // level 12, score 300 hashes "712300" plus the salt.
        return "/face.php?act=add&fbID=" + fb + "&level=" + std::to_string(level) + "&score=" +
               std::to_string(score) + "&star=" + std::to_string(star) +
               "&hash=" + Hash(fb + std::to_string(level) + std::to_string(score));
    }
};

// The shipped levels, as the server reads them.
inline const server::LevelRules& ShippedLevels() {
    // Loaded on the first call and kept for the whole test process, so later calls cost nothing
    // and returned references stay valid.
    static const server::LevelRules rules = [] {
        std::string error;
        return server::LevelRules::FromDirectory(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets" / "Levels", 100,
                                                 error);
    }();
    return rules;
}

// The least score that earns `stars` on `level` (stars 1 to 3).
inline int ScoreFor(int level, int stars) {
    const auto& s = ShippedLevels().Stars(level);
    return stars == 1 ? s.oneStar : stars == 2 ? s.twoStars : s.threeStars;
}

enum class Database { SQLite, PostgreSQL };

inline std::string Name(const ::testing::TestParamInfo<Database>& info) {
    return info.param == Database::SQLite ? "SQLite" : "PostgreSQL";
}

// A server on a fresh database of either kind, its salt in a salt file.
class ServerTestBase : public ::testing::Test {
protected:
    void Prepare(Database kind) {
        if (kind == Database::PostgreSQL) {
            cluster_ = PgCluster::Shared();
            // The skip returns from Prepare only, but googletest then leaves out the test body
            // because SetUp was skipped.
            if (!cluster_) GTEST_SKIP() << "PostgreSQL tests skipped: " << PgCluster::Why();
            database_ = cluster_->NewDatabase();
        }
        std::ofstream(dir_.Path() / "salt") << kTestSalt << "\n";
    }

    // Servers started by one test get the same data directory, salt file and database, so a second
    // one meets what the first stored. An empty database_ means SQLite and leaves --database out.
    std::vector<std::string> Arguments(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = {"--data-dir", (dir_.Path() / "data").string(), "--salt-file",
                                         (dir_.Path() / "salt").string(), "--rate-per-address", "0",
                                         "--rate-per-player", "0", "--log-level", "warn", "--access-log", "off"};
        if (!database_.empty()) args.insert(args.end(), {"--database", database_});
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    std::unique_ptr<ServerProcess> StartServer(std::vector<std::string> extra = {}) const {
        auto server = std::make_unique<ServerProcess>(Arguments(std::move(extra)));
        // A failed start is reported without ending the test, and the caller still gets the
        // object, with port 0.
        EXPECT_TRUE(server->Started()) << server->Output();
        return server;
    }

    // Removed with the fixture, after servers held as locals in the test body have been stopped.
    TempDir dir_;
    PgCluster* cluster_ = nullptr;
    std::string database_;
    FaceQueries q_;
};

class ServerTest : public ServerTestBase, public ::testing::WithParamInterface<Database> {
protected:
    void SetUp() override { Prepare(GetParam()); }
};

class SqliteServerTest : public ServerTestBase {
protected:
    void SetUp() override { Prepare(Database::SQLite); }
};

}  // namespace crumb::testing
