#pragma once

#include "engine/Twister.h"

#include <cstdint>
#include <limits>
#include <random>

namespace crumb {

class Random;

// A whole number in [0, span), each equally likely: draws at or above the
// largest multiple of span are thrown back. A caller that draws often from
// one span keeps one of these, so the limit is worked out once.
class WholeDraw {
public:
    explicit WholeDraw(std::uint64_t span = 1) : span_(span), limit_(kMost - kMost % span) {}
    std::uint64_t span() const { return span_; }
    inline std::uint64_t operator()(Random& random) const;

private:
    static constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
    // Almost never needed, so kept out of the common path.
    std::uint64_t DrawAgain(Random& random) const;
    std::uint64_t span_;
    std::uint64_t limit_;
};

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
        return static_cast<int>(low + static_cast<std::int64_t>(WholeDraw(span)(*this)));
    }

    // A float in [low, high).
    float Range(float low, float high) {
        const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
        return static_cast<float>(low + (high - low) * unit);
    }

    Twister& Engine() { return engine_; }

private:
    Twister engine_;
};

// The generator the whole game draws from: boards, pieces, everything a
// replay must draw again in the same order.
Random& GameRandom();

// The generator of draws that change only what is shown (which loading
// picture, where a popup's sparkle bursts). Kept apart so that new art or a
// livelier popup never moves the game's own sequence, and a recording plays
// back on the same boards.
Random& CosmeticRandom();

std::uint64_t WholeDraw::operator()(Random& random) const {
    std::uint64_t draw = random.Engine()();
    if (draw >= limit_) [[unlikely]] draw = DrawAgain(random);
    return draw % span_;
}

}  // namespace crumb
