/*
 * Passes writes from request threads to one writer thread through a queue of pointers to slots,
 * which live on the waiting threads' stacks. The mutex guards the queue, the stop flag and the
 * results, but is released while a batch is stored, so new writes can gather for the next one.
 */
#include "server/WriteBatcher.h"

#include "server/ServerLog.h"

#include <vector>

namespace crumb::server {

// A batch size of 0 becomes 1, or Run would take nothing from a full queue and loop forever. The
// thread is the last member, so the others exist when Run starts.
WriteBatcher::WriteBatcher(ScoreStore& store, std::size_t largestBatch)
    : store_(store), largestBatch_(largestBatch == 0 ? 1 : largestBatch), thread_([this] { Run(); }) {}

WriteBatcher::~WriteBatcher() { Stop(); }

WriteBatcher::Outcome WriteBatcher::Write(PendingWrite write) {
    Slot slot{std::move(write), {}, false};
    std::unique_lock lock(mutex_);
    if (stopping_) return {};
    queue_.push_back(&slot);
    wake_.notify_one();
    finished_.wait(lock, [&] { return slot.done; });
    return std::move(slot.outcome);
}

void WriteBatcher::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void WriteBatcher::Run() {
    std::vector<Slot*> slots;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and everything is written
            while (!queue_.empty() && slots.size() < largestBatch_) {
                slots.push_back(queue_.front());
                queue_.pop_front();
            }
        }
        WriteBatch batch;
        for (Slot* slot : slots) batch.writes.push_back(&slot->write);
        bool stored = true;
        try {
            store_.Apply(batch);
        } catch (const StoreError& e) {
            ServerLog().error("Writing {} request(s) failed: {}", slots.size(), e.what());
            stored = false;
        }
        {
            std::lock_guard lock(mutex_);
            for (std::size_t k = 0; k < slots.size(); ++k) {
                slots[k]->outcome.stored = stored;
                if (stored) slots[k]->outcome.records = std::move(batch.records[k]);
                // Once the mutex is released, the waiting request may return and its slot is gone,
                // so no slot is touched after this block.
                slots[k]->done = true;
            }
        }
        finished_.notify_all();
        slots.clear();
    }
}

}  // namespace crumb::server
