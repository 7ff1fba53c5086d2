/*
 * Keeps each player's best score and stars per level, and the highest level they opened, in one
 * SQLite file. Reads borrow a read-only connection from the pool; writes go through a single
 * writer connection, which has no lock here, so Apply must be called by one thread at a time. A
 * connection prepares a statement at its first use and keeps it, and a Using guard resets it
 * afterwards so that it can run again. Apply puts a whole batch in one transaction, so its writes
 * are committed together or not at all.
 */
#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <ctime>
#include <utility>

namespace crumb::server {

// The schema, the same tables as the PostgreSQL one. The checks repeat what
// the request parser enforces, so a fault there cannot store nonsense.
static const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players (
    fb_id        TEXT    NOT NULL PRIMARY KEY,
    opened_level INTEGER NOT NULL CHECK (opened_level >= 0),
    first_seen   INTEGER NOT NULL,
    last_seen    INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS results (
    fb_id   TEXT    NOT NULL,
    level   INTEGER NOT NULL CHECK (level >= 1),
    score   INTEGER NOT NULL CHECK (score BETWEEN 1 AND 2147483647),
    star    INTEGER NOT NULL CHECK (star BETWEEN 1 AND 3),
    updated INTEGER NOT NULL,
    PRIMARY KEY (fb_id, level)
) WITHOUT ROWID;
INSERT INTO schema_version (version) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM schema_version);
)sql";

// One prepared statement, reset after every use.
class Statement {
public:
    // When preparing fails, SQLite leaves stmt_ null, so throwing here, where the destructor will
    // not run, leaves nothing to finalize.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            throw StoreError(std::string("SQLite cannot prepare a statement: ") + sqlite3_errmsg(db));
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so the text must stay
        // alive and unchanged until Reset clears the bindings.
        Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
        return *this;
    }
    Statement& Bind(int index, long long number) {
        Check(sqlite3_bind_int64(stmt_, index, number));
        return *this;
    }
    // True while a row is there to read.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail();
    }
    void Run() {
        while (Step()) {
        }
        Reset();
    }
    int Int(int column) const { return sqlite3_column_int(stmt_, column); }
    std::string Text(int column) const {
        // The text is fetched before its length, so that the byte count is that of the UTF-8 form
        // just returned. SQL NULL gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }
    void Reset() {
        sqlite3_reset(stmt_);
        // sqlite3_reset alone keeps the bound values; this drops the pointers to the callers'
        // strings.
        sqlite3_clear_bindings(stmt_);
    }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail();
    }
    [[noreturn]] void Fail() {
        // Copied before Reset, whose calls may change the connection's message.
        const std::string message = sqlite3_errmsg(db_);
        Reset();
        throw StoreError("SQLite: " + message);
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Resets a statement however the block is left.
class Using {
public:
    explicit Using(Statement& s) : s_(s) {}
    ~Using() { s_.Reset(); }
    Statement* operator->() { return &s_; }

private:
    Statement& s_;
};

class SqliteConnection {
public:
    SqliteConnection(const std::filesystem::path& file, bool writer) {
        // A read-only open fails when the file is missing; the writer creates it. NOMUTEX leaves
        // out SQLite's own locking, so a connection may serve one thread at a time.
        const int flags = (writer ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                          SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still yields a handle, which holds the message and must be
            // closed; it is null when memory ran out.
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StoreError("SQLite cannot open " + file.string() + ": " + message);
        }
        // A checkpoint may hold the lock a moment; wait for it rather than fail.
        sqlite3_busy_timeout(db_, 5000);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection() {
        // sqlite3_close refuses while statements are not finalized, and the members would be
        // destroyed only after this body.
        statements_.clear();
        sqlite3_close(db_);
    }

    void Execute(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : sqlite3_errmsg(db_);
            sqlite3_free(error);
            throw StoreError("SQLite: " + message);
        }
    }
    std::string Pragma(const std::string& pragma) {
        Statement s(db_, ("PRAGMA " + pragma).c_str());
        std::string value = s.Step() ? s.Text(0) : std::string();
        s.Reset();
        return value;
    }
    // Statements are prepared once per connection and kept.
    Statement& Prepared(const char* sql) {
        // Compares addresses, not characters, so callers pass the constants below rather than text
        // built on the spot. The unique_ptr keeps a returned reference valid when the vector
        // grows.
        for (auto& [text, statement] : statements_)
            if (text == sql) return *statement;
        statements_.emplace_back(sql, std::make_unique<Statement>(db_, sql));
        return *statements_.back().second;
    }

private:
    sqlite3* db_ = nullptr;
    std::vector<std::pair<const char*, std::unique_ptr<Statement>>> statements_;
};

namespace {

constexpr const char* kSelectResult = "SELECT score, star FROM results WHERE fb_id = ?1 AND level = ?2";
constexpr const char* kSelectPlayerResults =
    "SELECT level, score, star FROM results WHERE fb_id = ?1 ORDER BY level";
// Score and stars rise separately: 500 points with 2 stars stored, then 400 with 3, gives 500 with
// 3. A result that betters neither leaves the row and its updated time alone.
constexpr const char* kRaiseResult =
    "INSERT INTO results (fb_id, level, score, star, updated) VALUES (?1, ?2, ?3, ?4, ?5) "
    "ON CONFLICT (fb_id, level) DO UPDATE SET score = max(score, excluded.score), "
    "star = max(star, excluded.star), updated = excluded.updated "
    "WHERE excluded.score > results.score OR excluded.star > results.star";
// ?3 fills both times of a new player; for a known one only last_seen moves. The opened level
// never falls: 12 stored and 9 sent stays 12.
constexpr const char* kSeePlayer =
    "INSERT INTO players (fb_id, opened_level, first_seen, last_seen) VALUES (?1, ?2, ?3, ?3) "
    "ON CONFLICT (fb_id) DO UPDATE SET opened_level = max(opened_level, excluded.opened_level), "
    "last_seen = excluded.last_seen";

}  // namespace

SqliteScoreStore::SqliteScoreStore(std::filesystem::path file, std::string synchronous)
    : file_(std::move(file)), synchronous_(std::move(synchronous)), readers_([this] { return OpenReader(); }) {
    if (synchronous_ != "full" && synchronous_ != "normal")
        throw StoreError("SQLite synchronous must be full or normal, not " + synchronous_);
    writer_ = std::make_unique<SqliteConnection>(file_, /*writer=*/true);
    // SQLite answers with the mode now in force, so a refused change shows as another word. The
    // mode is stored in the file, and readers need not set it.
    if (writer_->Pragma("journal_mode = WAL") != "wal")
        throw StoreError("SQLite cannot put " + file_.string() + " in write-ahead-log mode");
    writer_->Execute(("PRAGMA synchronous = " + synchronous_).c_str());
    // Takes the write lock at once, so two processes starting on the same file create the schema
    // one after the other.
    writer_->Execute("BEGIN IMMEDIATE");
    try {
        writer_->Execute(kSchema);
        writer_->Execute("COMMIT");
    } catch (...) {
        writer_->Execute("ROLLBACK");
        throw;
    }
}

// Defined here because the header only declares SqliteConnection, and unique_ptr needs the whole
// type to delete it.
SqliteScoreStore::~SqliteScoreStore() = default;

std::unique_ptr<SqliteConnection> SqliteScoreStore::OpenReader() const {
    return std::make_unique<SqliteConnection>(file_, /*writer=*/false);
}

std::string SqliteScoreStore::Describe() const {
    return "SQLite " + file_.string() + " (write-ahead log, synchronous " + synchronous_ + ")";
}

std::optional<LevelResult> SqliteScoreStore::Result(const std::string& fbID, int level) {
    auto reader = readers_.Borrow();
    // Declared after reader, so the statement is reset before the connection goes back to the
    // pool.
    Using s(reader->Prepared(kSelectResult));
    s->Bind(1, fbID).Bind(2, level);
    if (!s->Step()) return std::nullopt;
    return LevelResult{level, s->Int(0), s->Int(1)};
}

std::vector<FriendScore> SqliteScoreStore::FriendScores(const std::vector<std::string>& fbIDs, int level) {
    auto reader = readers_.Borrow();
    std::vector<FriendScore> scores;
    // One read transaction, so the answer is one moment's state; each friend
    // is a lookup in the primary key.
    reader->Execute("BEGIN");
    try {
        for (const auto& id : fbIDs) {
            Using s(reader->Prepared(kSelectResult));
            s->Bind(1, id).Bind(2, level);
            // A friend without a result on this level is left out.
            if (s->Step()) scores.push_back({id, s->Int(0)});
        }
        reader->Execute("COMMIT");
    } catch (...) {
        // Ends the transaction before the connection is lent again; the next BEGIN on it would
        // fail otherwise.
        reader->Execute("ROLLBACK");
        throw;
    }
    SortFriendScores(scores);
    return scores;
}

void SqliteScoreStore::Apply(WriteBatch& batch) {
    const MergedWrites merged = Merge(batch);
    const long long now = static_cast<long long>(std::time(nullptr));
    batch.records.assign(batch.writes.size(), {});
    // Outside the try block: if this fails, there is no transaction to roll back.
    writer_->Execute("BEGIN IMMEDIATE");
    try {
        for (const auto& [player, opened] : merged.openedLevels) {
            Using s(writer_->Prepared(kSeePlayer));
            s->Bind(1, player).Bind(2, opened).Bind(3, now);
            s->Run();
        }
        for (const auto& [key, best] : merged.results) {
            Using s(writer_->Prepared(kRaiseResult));
            s->Bind(1, key.first).Bind(2, key.second).Bind(3, best.first).Bind(4, best.second).Bind(5, now);
            s->Run();
        }
        // Read inside the transaction, on the same connection, so the records already include this
        // batch's own rows. records[k] answers writes[k].
        for (std::size_t k = 0; k < batch.writes.size(); ++k) {
            if (!batch.writes[k]->wantsRecords) continue;
            Using s(writer_->Prepared(kSelectPlayerResults));
            s->Bind(1, batch.writes[k]->fbID);
            while (s->Step()) batch.records[k].push_back({s->Int(0), s->Int(1), s->Int(2)});
        }
        writer_->Execute("COMMIT");
    } catch (...) {
        // A second failure is swallowed here so that the throw below passes on the first one.
        try {
            writer_->Execute("ROLLBACK");
        } catch (const StoreError&) {
            // The transaction may already be gone; the next batch begins afresh.
        }
        // Drops records read from rows that were not committed.
        batch.records.assign(batch.writes.size(), {});
        throw;
    }
}

}  // namespace crumb::server
