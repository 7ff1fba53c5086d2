#pragma once

#include "server/FaceRequest.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace crumb::server {

struct FriendScore {
    std::string fbID;
    int score = 0;
    bool operator==(const FriendScore&) const = default;
};

// One add or one synchronise, as the writer thread takes it.
struct PendingWrite {
    std::string fbID;
    int openedLevel = 0;               // 0 for an add: the opened level is not told
    std::vector<LevelResult> results;  // each with a score and at least one star
    bool wantsRecords = false;         // a synchronise answers with every stored record
};

// Writes that go into the database as one transaction: many requests share
// one commit (and one flush to disk) under load.
struct WriteBatch {
    std::vector<const PendingWrite*> writes;
    // Filled by Apply for each write that wants records, parallel to `writes`.
    std::vector<std::vector<LevelResult>> records;
};

// The best result of each (player, level) in a batch, and each player's highest
// opened level: what the batch asks the database to raise to.
struct MergedWrites {
    std::map<std::pair<std::string, int>, std::pair<int, int>> results;  // (fbID, level) -> (score, star)
    std::map<std::string, int> openedLevels;                             // fbID -> opened level (0: not told)
};
MergedWrites Merge(const WriteBatch& batch);

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The database behind the server. Reads may come from many threads at once;
// Apply is called by the one writer thread only. Stored scores and stars only
// ever rise. Failures throw StoreError.
class ScoreStore {
public:
    virtual ~ScoreStore() = default;
    // What the log says about the database (never a password).
    virtual std::string Describe() const = 0;
    virtual std::optional<LevelResult> Result(const std::string& fbID, int level) = 0;
    // The friends that have a result on `level`, best score first.
    virtual std::vector<FriendScore> FriendScores(const std::vector<std::string>& fbIDs, int level) = 0;
    // All writes in one transaction: either all are stored or none.
    virtual void Apply(WriteBatch& batch) = 0;
};

// Best score first; equal scores by id, so an answer is the same every time.
void SortFriendScores(std::vector<FriendScore>& scores);

}  // namespace crumb::server
