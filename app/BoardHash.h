#pragma once

#include <cstdint>
#include <string>

namespace crumb {

class Board;

// A fingerprint of what the board holds: its size, every cell's tile,
// waffle, piece and cage, and what is left of each target (FNV-1a, 64 bits).
// Two boards with the same hash hold the same game for all a replay needs
// to tell; the score and moves are reported beside it.
std::uint64_t BoardHash(const Board& board);

// The hash as 16 hexadecimal digits.
std::string BoardHashText(const Board& board);

}  // namespace crumb
