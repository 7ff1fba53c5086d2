#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <utility>

namespace crumb {

// A map that keeps at most `capacity` entries, and at most `byteBudget`
// bytes of them as their owners count them, and forgets those used least
// recently when a new one arrives. Values are destroyed when evicted, so it
// suits owning wrappers of renderer textures.
//
// Once frames are counted (NewFrame), the entries used in the current frame
// are never forgotten: a frame that needs more than the budget goes over it
// for a while rather than making the same textures again and again.
template <class Key, class Value>
class LruCache {
public:
    explicit LruCache(std::size_t capacity, std::size_t byteBudget = std::numeric_limits<std::size_t>::max())
        : capacity_(capacity < 1 ? 1 : capacity), budget_(byteBudget) {}

    // The value, marked as just used; null when absent.
    Value* Find(const Key& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return nullptr;
        entries_.splice(entries_.begin(), entries_, found->second);
        found->second->frame = frame_;
        return &found->second->value;
    }

    // Stores the value (replacing one of the same key) and returns it.
    Value& Put(const Key& key, Value value, std::size_t bytes = 0) {
        if (auto found = index_.find(key); found != index_.end()) {
            Entry& entry = *found->second;
            bytes_ = bytes_ - entry.bytes + bytes;
            entry.value = std::move(value);
            entry.bytes = bytes;
            entry.frame = frame_;
            entries_.splice(entries_.begin(), entries_, found->second);
            return entry.value;
        }
        entries_.push_front(Entry{key, std::move(value), bytes, frame_});
        index_.emplace(key, entries_.begin());
        bytes_ += bytes;
        Evict();
        peakBytes_ = std::max(peakBytes_, bytes_);
        return entries_.front().value;
    }

    // Entries used from now on belong to a new frame.
    void NewFrame() {
        framed_ = true;
        ++frame_;
    }

    void Clear() {
        index_.clear();
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t size() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }
    // The most bytes held at once since the last ResetPeak.
    std::size_t peakBytes() const { return peakBytes_; }
    void ResetPeak() { peakBytes_ = bytes_; }

private:
    struct Entry {
        Key key;
        Value value;
        std::size_t bytes;
        std::uint64_t frame;  // when last used
    };
    using Entries = std::list<Entry>;

    // The newest entry always stays.
    void Evict() {
        while (entries_.size() > 1 && (entries_.size() > capacity_ || bytes_ > budget_) &&
               !(framed_ && entries_.back().frame == frame_)) {
            bytes_ -= entries_.back().bytes;
            index_.erase(entries_.back().key);
            entries_.pop_back();
        }
    }

    std::size_t capacity_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::size_t peakBytes_ = 0;
    std::uint64_t frame_ = 0;
    bool framed_ = false;
    Entries entries_;  // most recently used first
    std::map<Key, typename Entries::iterator> index_;
};

}  // namespace crumb
