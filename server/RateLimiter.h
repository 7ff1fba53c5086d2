#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace crumb::server {

// Token buckets by key (an address, a player): each key may make `burst`
// requests at once and `perSecond` a second after that. The table of keys is
// bounded: when a shard fills, keys whose bucket is full again (idle ones)
// are forgotten, and if none is, the shard starts afresh rather than grow.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    // perSecond <= 0 turns the limit off.
    RateLimiter(double perSecond, double burst, std::size_t mostKeys = 100'000);

    bool Enabled() const { return perSecond_ > 0; }
    bool Allow(std::string_view key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Bucket> buckets;
    };
    static constexpr std::size_t kShards = 16;

    double Refilled(const Bucket& bucket, Clock::time_point now) const;
    void Forget(Shard& shard, Clock::time_point now);

    double perSecond_;
    double burst_;
    std::size_t mostKeysPerShard_;
    std::array<Shard, kShards> shards_;
};

}  // namespace crumb::server
