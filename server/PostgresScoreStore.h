#pragma once

#include "server/ConnectionPool.h"
#include "server/ScoreStore.h"

#include <memory>
#include <string>

namespace crumb::server {

class PgConnection;

// PostgreSQL through libpq, for when the players outgrow one machine: the
// same tables as the SQLite database, created on first start. Several server
// processes may share one database; each writes its batches in key order, so
// two batches never wait on each other in a circle.
class PostgresScoreStore final : public ScoreStore {
public:
    // A libpq connection string (postgresql://user@host:port/dbname?...).
    // Throws StoreError when it cannot connect or create the schema.
    explicit PostgresScoreStore(std::string connection);
    ~PostgresScoreStore() override;

    std::string Describe() const override;
    std::optional<LevelResult> Result(const std::string& fbID, int level) override;
    std::vector<FriendScore> FriendScores(const std::vector<std::string>& fbIDs, int level) override;
    void Apply(WriteBatch& batch) override;

private:
    std::unique_ptr<PgConnection> Connect() const;
    void ApplyOnce(WriteBatch& batch);

    std::string connection_;
    std::unique_ptr<PgConnection> writer_;
    ConnectionPool<PgConnection> readers_;
};

}  // namespace crumb::server
