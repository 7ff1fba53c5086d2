/*
 * Decides whether a key may make another request now: Allow picks the key's shard by hash and,
 * under that shard's lock, refills its bucket for the time passed and takes one token if there is
 * one.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <functional>

namespace crumb::server {

// A burst below 1 is raised to 1, since a bucket that cannot hold a whole token would refuse every
// request.
RateLimiter::RateLimiter(double perSecond, double burst, std::size_t mostKeys)
    : perSecond_(perSecond), burst_(std::max(1.0, burst)), mostKeysPerShard_(std::max<std::size_t>(1, mostKeys / kShards)) {}

double RateLimiter::Refilled(const Bucket& bucket, Clock::time_point now) const {
    const double seconds = std::chrono::duration<double>(now - bucket.last).count();
    // A caller's now may be older than last if another thread got the lock first; the elapsed time
    // then counts as zero.
    return std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
}

void RateLimiter::Forget(Shard& shard, Clock::time_point now) {
    // A full bucket can go because a new one starts just as full.
    std::erase_if(shard.buckets, [&](const auto& entry) { return Refilled(entry.second, now) >= burst_; });
    // Every key busy at once: a flood of made-up keys. Starting afresh lets them
    // all through once more, which is better than memory without bound.
    if (shard.buckets.size() >= mostKeysPerShard_) shard.buckets.clear();
}

bool RateLimiter::Allow(std::string_view key, Clock::time_point now) {
    if (!Enabled()) return true;
    Shard& shard = shards_[std::hash<std::string_view>{}(key) % kShards];
    std::lock_guard lock(shard.mutex);
    auto found = shard.buckets.find(std::string(key));
    if (found == shard.buckets.end()) {
        if (shard.buckets.size() >= mostKeysPerShard_) Forget(shard, now);
        found = shard.buckets.emplace(std::string(key), Bucket{burst_, now}).first;
    }
    Bucket& bucket = found->second;
    bucket.tokens = Refilled(bucket, now);
    bucket.last = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace crumb::server
