#pragma once

#include "server/ConnectionPool.h"
#include "server/ScoreStore.h"

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

namespace crumb::server {

class SqliteConnection;

// The embedded database: one file in the data directory, in write-ahead-log
// mode so that readers never wait for the writer. Created with its schema on
// first start.
class SqliteScoreStore final : public ScoreStore {
public:
    // `synchronous` is SQLite's setting: "full" flushes the log to disk at every
    // commit (a power cut loses nothing answered); "normal" flushes at
    // checkpoints only (a killed server still loses nothing, a power cut may
    // lose the last commits). Throws StoreError.
    SqliteScoreStore(std::filesystem::path file, std::string synchronous);
    ~SqliteScoreStore() override;

    std::string Describe() const override;
    std::optional<LevelResult> Result(const std::string& fbID, int level) override;
    std::vector<FriendScore> FriendScores(const std::vector<std::string>& fbIDs, int level) override;
    void Apply(WriteBatch& batch) override;

private:
    std::unique_ptr<SqliteConnection> OpenReader() const;

    std::filesystem::path file_;
    std::string synchronous_;
    std::unique_ptr<SqliteConnection> writer_;
    ConnectionPool<SqliteConnection> readers_;
};

}  // namespace crumb::server
