#pragma once

#include "engine/Random.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace crumb {

// The level's weighted draw: a kind of weight w is w times as likely as one
// of weight 1; kinds of weight 0 or less, and kinds `holdsTickets` refuses,
// never come up. Returns the index drawn among the first
// min(count, weights.size()) kinds, nothing when no kind holds a ticket (and
// then draws nothing from `random`).
//
// The ticket is counted in 64 bits, so weights that add up past 2^31 neither
// wrap nor leave nothing to draw from; it is the number Random::Range(0,
// total - 1) gives wherever that fits, so a seed replays the same game.
template <class HoldsTickets>
std::optional<std::size_t> WeightedPick(std::size_t count, HoldsTickets holdsTickets, const std::vector<int>& weights,
                                        Random& random) {
    const std::size_t kinds = std::min(count, weights.size());
    const auto tickets = [&](std::size_t i) -> std::int64_t {
        return weights[i] > 0 && holdsTickets(i) ? weights[i] : 0;
    };
    std::int64_t total = 0;
    for (std::size_t i = 0; i < kinds; ++i) total += tickets(i);
    if (total <= 0) return std::nullopt;
    auto ticket = static_cast<std::int64_t>(WholeDraw(static_cast<std::uint64_t>(total))(random));
    for (std::size_t i = 0; i < kinds; ++i) {
        if (ticket < tickets(i)) return i;
        ticket -= tickets(i);
    }
    return std::nullopt;  // not reached: the tickets add up to total
}

}  // namespace crumb
