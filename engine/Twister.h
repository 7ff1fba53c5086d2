#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace crumb {

// The 64-bit Mersenne twister: the same numbers as std::mt19937_64 from the
// same seed, which replays and saved seeds rely on. Written out so that the
// twist of the state takes no branch on a draw's lowest bit: half of those
// branches went the other way, and a batch of bot games twists the state
// every few hundred draws.
class Twister {
public:
    using result_type = std::uint64_t;
    static constexpr std::uint64_t kDefaultSeed = 5489u;

    explicit Twister(std::uint64_t seed = kDefaultSeed) { seed_state(seed); }

    void seed(std::uint64_t seed) { seed_state(seed); }

    std::uint64_t operator()() {
        if (next_ >= kWords) Twist();
        std::uint64_t y = state_[next_++];
        y ^= (y >> 29) & 0x5555555555555555ull;
        y ^= (y << 17) & 0x71d67fffeda60000ull;
        y ^= (y << 37) & 0xfff7eee000000000ull;
        return y ^ (y >> 43);
    }

    static constexpr std::uint64_t min() { return 0; }
    static constexpr std::uint64_t max() { return ~std::uint64_t{0}; }

private:
    static constexpr std::size_t kWords = 312;
    static constexpr std::size_t kShift = 156;
    static constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
    static constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ull;

    void seed_state(std::uint64_t seed) {
        state_[0] = seed;
        for (std::size_t k = 1; k < kWords; ++k)
            state_[k] = 6364136223846793005ull * (state_[k - 1] ^ (state_[k - 1] >> 62)) + k;
        next_ = kWords;
    }

    // Word k takes the top bit of itself and the low bits of the next, and
    // the word kShift on; the matrix joins in when the lowest bit is set.
    static std::uint64_t Mixed(std::uint64_t word, std::uint64_t next, std::uint64_t far) {
        const std::uint64_t y = (word & kUpper) | (next & ~kUpper);
        return far ^ (y >> 1) ^ (kMatrix & (0 - (y & 1)));
    }
    void Twist() {
        std::size_t k = 0;
        for (; k < kWords - kShift; ++k) state_[k] = Mixed(state_[k], state_[k + 1], state_[k + kShift]);
        for (; k < kWords - 1; ++k) state_[k] = Mixed(state_[k], state_[k + 1], state_[k + kShift - kWords]);
        state_[kWords - 1] = Mixed(state_[kWords - 1], state_[0], state_[kShift - 1]);
        next_ = 0;
    }

    std::array<std::uint64_t, kWords> state_{};
    std::size_t next_ = kWords;
};

}  // namespace crumb
