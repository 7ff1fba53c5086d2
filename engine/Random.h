#pragma once

#include <cstdint>
#include <limits>
#include <random>

namespace crumb {

// The game's one uniform generator. Seeded from the system unless a seed is
// given; tests, bots and replays give one so a game can be played again.
class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}()) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // A whole number in [low, high], both ends included. Computed here rather
    // than by <random>'s distributions, whose results differ between standard
    // libraries: a seed must replay the same game on every platform.
    int Range(int low, int high) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
        const auto limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
        std::uint64_t draw = engine_();
        while (draw >= limit) draw = engine_();
        return static_cast<int>(low + static_cast<std::int64_t>(draw % span));
    }

    // A float in [low, high).
    float Range(float low, float high) {
        const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
        return static_cast<float>(low + (high - low) * unit);
    }

    std::mt19937_64& Engine() { return engine_; }

private:
    std::mt19937_64 engine_;
};

// The generator the whole game draws from.
Random& GameRandom();

}  // namespace crumb
