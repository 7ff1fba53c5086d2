#pragma once

#include "server/ScoreStore.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

namespace crumb::server {

// The one writer of the database. Request threads hand it their write and
// wait; it takes every write waiting at that moment into one transaction
// (group commit) and answers each request only once that transaction has
// committed. So a request answered 200 is in the database, and under load one
// commit, and one flush to disk, serves many requests.
class WriteBatcher {
public:
    struct Outcome {
        bool stored = false;              // false: the database failed, or the server is stopping
        std::vector<LevelResult> records;  // for a synchronise: every stored record, ascending
    };

    explicit WriteBatcher(ScoreStore& store, std::size_t largestBatch = 512);
    ~WriteBatcher();
    WriteBatcher(const WriteBatcher&) = delete;
    WriteBatcher& operator=(const WriteBatcher&) = delete;

    // Blocks until the write has committed or failed.
    Outcome Write(PendingWrite write);
    // Commits what is waiting, refuses what comes later, and ends the thread.
    void Stop();

private:
    struct Slot {
        PendingWrite write;
        Outcome outcome;
        bool done = false;
    };
    void Run();

    ScoreStore& store_;
    std::size_t largestBatch_;
    std::mutex mutex_;
    std::condition_variable wake_;     // the writer: work is waiting, or stop
    std::condition_variable finished_; // the requests: a batch has ended
    std::deque<Slot*> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace crumb::server
