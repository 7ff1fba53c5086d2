/*
 * Keeps players and their best results in PostgreSQL. Reads borrow a pooled connection and run
 * prepared statements, while the schema and the batches go over the one connection in writer_.
 * Apply calls ApplyOnce, which merges a batch, raises the stored values and reads back the wanted
 * records in a single transaction. A failed libpq result becomes a StoreError in
 * PgConnection::Check, which also keeps the SQLSTATE that Apply uses to decide on another try.
 * Nothing here locks writer_, so calls of Apply must not overlap.
 */
#include "server/PostgresScoreStore.h"

#include "server/ServerLog.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string_view>
#include <ctime>
#include <unordered_map>

namespace crumb::server {
namespace {

// The advisory lock lasts until the transaction ends, so server processes starting together create
// the tables one after another. The CHECKs on results refuse a score or star of 0, and one such
// row would fail the whole batch it is in.
const char* const kSchema = R"sql(
SELECT pg_advisory_xact_lock(74201);
CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL);
CREATE TABLE IF NOT EXISTS players (
    fb_id        text    NOT NULL PRIMARY KEY,
    opened_level integer NOT NULL CHECK (opened_level >= 0),
    first_seen   bigint  NOT NULL,
    last_seen    bigint  NOT NULL
);
CREATE TABLE IF NOT EXISTS results (
    fb_id   text     NOT NULL,
    level   integer  NOT NULL CHECK (level >= 1),
    score   integer  NOT NULL CHECK (score BETWEEN 1 AND 2147483647),
    star    smallint NOT NULL CHECK (star BETWEEN 1 AND 3),
    updated bigint   NOT NULL,
    PRIMARY KEY (fb_id, level)
);
INSERT INTO schema_version (version) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM schema_version);
)sql";

const char* const kSelectResult = "SELECT score, star FROM results WHERE fb_id = $1 AND level = $2";
// The ids travel as one array parameter, so the same prepared statement serves a list of any
// length.
const char* const kSelectFriends =
    "SELECT fb_id, score FROM results WHERE level = $1 AND fb_id = ANY($2::text[])";
// unnest turns the parallel arrays into rows. A stored opened level of 12 stays 12 when 9 arrives,
// first_seen keeps its first value and last_seen moves on. An id may appear only once per call,
// because ON CONFLICT DO UPDATE refuses to change the same row twice in one statement.
const char* const kSeePlayers =
    "INSERT INTO players (fb_id, opened_level, first_seen, last_seen) "
    "SELECT id, opened, $3, $3 FROM unnest($1::text[], $2::integer[]) AS t(id, opened) "
    "ON CONFLICT (fb_id) DO UPDATE SET opened_level = GREATEST(players.opened_level, EXCLUDED.opened_level), "
    "last_seen = EXCLUDED.last_seen";
// Score and star are raised separately: a stored 5000 with 2 stars and a new 4800 with 3 stars
// become 5000 with 3. The final WHERE skips rows where neither improves, so `updated` moves only
// with a better result.
const char* const kRaiseResults =
    "INSERT INTO results (fb_id, level, score, star, updated) "
    "SELECT id, lvl, sc, st, $5 FROM unnest($1::text[], $2::integer[], $3::integer[], $4::smallint[]) "
    "AS t(id, lvl, sc, st) "
    "ON CONFLICT (fb_id, level) DO UPDATE SET score = GREATEST(results.score, EXCLUDED.score), "
    "star = GREATEST(results.star, EXCLUDED.star), updated = EXCLUDED.updated "
    "WHERE EXCLUDED.score > results.score OR EXCLUDED.star > results.star";
const char* const kSelectPlayersResults =
    "SELECT fb_id, level, score, star FROM results WHERE fb_id = ANY($1::text[]) ORDER BY fb_id, level";

// A text array literal of values that need no quoting (digits only).
template <typename Values, typename Show>
std::string ArrayLiteral(const Values& values, Show show) {
    std::string text = "{";
    for (const auto& v : values) {
        // Text longer than the opening brace means a value has already been added. No values give
        // "{}", a valid empty array.
        if (text.size() > 1) text += ',';
        text += show(v);
    }
    return text + "}";
}

}  // namespace

// Owns one PGresult and clears it exactly once, hence no copying. Text and Int do not check the
// row, so callers compare with Rows() first.
class PgResult {
public:
    explicit PgResult(PGresult* result) : result_(result) {}
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    ~PgResult() { PQclear(result_); }
    int Rows() const { return PQntuples(result_); }
    std::string Text(int row, int column) const { return PQgetvalue(result_, row, column); }
    int Int(int row, int column) const { return std::atoi(PQgetvalue(result_, row, column)); }

private:
    PGresult* result_;
};

class PgConnection {
public:
    explicit PgConnection(const std::string& connection) : conn_(PQconnectdb(connection.c_str())) {
        if (PQstatus(conn_) != CONNECTION_OK) {
            // The message is copied here because PQfinish frees the buffer it comes from. PQfinish
            // must be called by hand, since a constructor that throws gets no destructor call.
            const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw StoreError("PostgreSQL: cannot connect: " + message);
        }
        // Notices ("relation already exists, skipping") go to the debug log,
        // not to standard error.
        PQsetNoticeProcessor(
            conn_,
            [](void*, const char* message) {
                std::string_view text(message);
                while (!text.empty() && text.back() == '\n') text.remove_suffix(1);
                ServerLog().debug("PostgreSQL: {}", text);
            },
            nullptr);
    }
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;
    ~PgConnection() { PQfinish(conn_); }

    bool Broken() const { return PQstatus(conn_) != CONNECTION_OK; }
    // Reconnects a connection the server dropped; true when it is back.
    bool Revive() {
        if (!Broken()) return true;
        PQreset(conn_);
        // Prepared statements belong to the server session and are gone after a reset, so the next
        // read must prepare them again.
        prepared_ = false;
        return !Broken();
    }
    std::string Where() const {
        const char* host = PQhost(conn_);
        return std::string("database ") + PQdb(conn_) + " as " + PQuser(conn_) + " on " +
               (host && *host ? host : "the local socket") + " port " + PQport(conn_);
    }

    PgResult Execute(const char* sql) { return Check(PQexec(conn_, sql)); }
    PgResult Execute(const char* sql, std::initializer_list<const std::string*> params) {
        std::vector<const char*> values;
        for (const auto* p : params) values.push_back(p->c_str());
        // No parameter types are passed: the server infers them from the casts and columns. The
        // values are borrowed pointers, so the caller's strings must outlive the call.
        return Check(PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                                  nullptr, 0));
    }
    // Reads use statements prepared once per connection.
    PgResult Prepared(const char* name, std::initializer_list<const std::string*> params) {
        // `name` has to be one of the two names prepared here.
        if (!prepared_) {
            Check(PQprepare(conn_, "result", kSelectResult, 0, nullptr));
            Check(PQprepare(conn_, "friends", kSelectFriends, 0, nullptr));
            prepared_ = true;
        }
        std::vector<const char*> values;
        for (const auto* p : params) values.push_back(p->c_str());
        return Check(PQexecPrepared(conn_, name, static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
    }

    // The SQLSTATE of the last failure ("40P01" a deadlock, ...).
    std::string lastState;

private:
    PgResult Check(PGresult* result) {
        const auto status = PQresultStatus(result);
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return PgResult(result);
        // There is no SQLSTATE when the failure did not come from the server, as with a lost
        // connection; lastState is then empty and Apply goes by Broken().
        const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
        lastState = state ? state : "";
        // Copied before PQclear, which frees the text along with the result.
        std::string message = PQresultErrorMessage(result);
        if (message.empty()) message = PQerrorMessage(conn_);
        PQclear(result);
        while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
        throw StoreError("PostgreSQL: " + message);
    }

    PGconn* conn_;
    bool prepared_ = false;
};

PostgresScoreStore::PostgresScoreStore(std::string connection)
    : connection_(std::move(connection)), readers_([this] { return Connect(); }) {
    // Connect reads connection_, which is already set by now because members are initialised
    // before the constructor's body runs.
    writer_ = Connect();
    // The explicit transaction makes the schema all or nothing.
    writer_->Execute("BEGIN");
    try {
        writer_->Execute(kSchema);
        writer_->Execute("COMMIT");
    } catch (...) {
        // On a broken connection ROLLBACK would throw an error of its own and hide the first one.
        if (!writer_->Broken()) writer_->Execute("ROLLBACK");
        throw;
    }
}

PostgresScoreStore::~PostgresScoreStore() = default;

std::unique_ptr<PgConnection> PostgresScoreStore::Connect() const { return std::make_unique<PgConnection>(connection_); }

std::string PostgresScoreStore::Describe() const { return "PostgreSQL " + writer_->Where(); }

std::optional<LevelResult> PostgresScoreStore::Result(const std::string& fbID, int level) {
    // Borrowed outside the try block so that the handler can still reach it.
    auto reader = readers_.Borrow();
    const std::string levelText = std::to_string(level);
    try {
        const PgResult r = reader->Prepared("result", {&fbID, &levelText});
        if (r.Rows() == 0) return std::nullopt;
        return LevelResult{level, r.Int(0, 0), r.Int(0, 1)};
    } catch (const StoreError&) {
        // Only a lost connection is marked. After a plain SQL error it stays usable, since reads
        // run outside an explicit transaction.
        if (reader->Broken()) reader.MarkBroken();
        throw;
    }
}

std::vector<FriendScore> PostgresScoreStore::FriendScores(const std::vector<std::string>& fbIDs, int level) {
    auto reader = readers_.Borrow();
    const std::string levelText = std::to_string(level);
    const std::string ids = ArrayLiteral(fbIDs, [](const std::string& id) { return id; });
    std::vector<FriendScore> scores;
    try {
        const PgResult r = reader->Prepared("friends", {&levelText, &ids});
        for (int row = 0; row < r.Rows(); ++row) scores.push_back({r.Text(row, 0), r.Int(row, 1)});
    } catch (const StoreError&) {
        if (reader->Broken()) reader.MarkBroken();
        throw;
    }
    // The query has no ORDER BY, so the rows arrive in no fixed order.
    SortFriendScores(scores);
    return scores;
}

void PostgresScoreStore::Apply(WriteBatch& batch) {
    // A deadlock or a serialisation failure with another server process is
    // worth another try; anything else is reported.
    for (int attempt = 1;; ++attempt) {
        try {
            // Reconnects before each attempt. A failure here lands in the handler below and uses
            // up an attempt like any other.
            if (!writer_->Revive()) throw StoreError("PostgreSQL: the connection is lost and does not come back");
            ApplyOnce(batch);
            return;
        } catch (const StoreError& e) {
            // After an error PostgreSQL refuses further commands until the transaction is ended,
            // so the next BEGIN needs this ROLLBACK first.
            if (!writer_->Broken()) {
                try {
                    writer_->Execute("ROLLBACK");
                } catch (const StoreError&) {
                }
            }
            // Drops records read before the failure, for instance when only the COMMIT failed, and
            // leaves one empty list per write.
            batch.records.assign(batch.writes.size(), {});
            // A successful ROLLBACK does not touch lastState, so it still describes the failed
            // write. Repeating is harmless even if a COMMIT went through and only its reply was
            // lost: GREATEST gives the same scores, stars and levels again. The third failure goes
            // to the caller.
            const bool retry = writer_->lastState == "40P01" || writer_->lastState == "40001" || writer_->Broken();
            if (!retry || attempt == 3) throw;
            ServerLog().warn("Writing a batch again after: {}", e.what());
        }
    }
}

void PostgresScoreStore::ApplyOnce(WriteBatch& batch) {
    const MergedWrites merged = Merge(batch);
    const std::string now = std::to_string(static_cast<long long>(std::time(nullptr)));
    batch.records.assign(batch.writes.size(), {});

    // Parallel columns: the same index in each result list is one row. They are filled in the
    // order of the merged data, which must be kept for the order in which rows get locked.
    std::vector<std::string> ids, opened, resultIds, levels, scores, stars;
    for (const auto& [id, level] : merged.openedLevels) {
        ids.push_back(id);
        opened.push_back(std::to_string(level));
    }
    // An entry with key ("7", 3) and best (900, 2) adds "7", "3", "900" and "2" to the four lists.
    for (const auto& [key, best] : merged.results) {
        resultIds.push_back(key.first);
        levels.push_back(std::to_string(key.second));
        scores.push_back(std::to_string(best.first));
        stars.push_back(std::to_string(best.second));
    }
    const auto same = [](const std::string& s) { return s; };
    writer_->Execute("BEGIN");
    const std::string playerIds = ArrayLiteral(ids, same), openedLevels = ArrayLiteral(opened, same);
    writer_->Execute(kSeePlayers, {&playerIds, &openedLevels, &now});
    if (!resultIds.empty()) {
        const std::string a = ArrayLiteral(resultIds, same), b = ArrayLiteral(levels, same),
                          c = ArrayLiteral(scores, same), d = ArrayLiteral(stars, same);
        // The order of the parameters must match $1 to $5 in the statement.
        writer_->Execute(kRaiseResults, {&a, &b, &c, &d, &now});
    }
    std::vector<std::string> wanted;
    for (const PendingWrite* w : batch.writes)
        if (w->wantsRecords) wanted.push_back(w->fbID);
    // Read in the same transaction after the writes, so a player gets the values just raised
    // together with the older levels.
    if (!wanted.empty()) {
        const std::string list = ArrayLiteral(wanted, same);
        const PgResult r = writer_->Execute(kSelectPlayersResults, {&list});
        std::unordered_map<std::string, std::vector<LevelResult>> byPlayer;
        for (int row = 0; row < r.Rows(); ++row)
            byPlayer[r.Text(row, 0)].push_back({r.Int(row, 1), r.Int(row, 2), r.Int(row, 3)});
        // Two writes of one player both receive the full list. A player without rows gets an empty
        // one, which operator[] creates.
        for (std::size_t k = 0; k < batch.writes.size(); ++k)
            if (batch.writes[k]->wantsRecords) batch.records[k] = byPlayer[batch.writes[k]->fbID];
    }
    writer_->Execute("COMMIT");
}

}  // namespace crumb::server
