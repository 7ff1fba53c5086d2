#pragma once

#include "board/BoardLevel.h"
#include "tools/play/BoardSession.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A headless player for balancing: it plays a level to its end on the real
// board, through the same touches a player makes, choosing each swap by a
// named policy.

namespace crumb {

enum class BotPolicy {
    Random,    // any swap the board would accept, uniformly
    Greedy,    // the swap lining up the most pieces; special pairs first
    Lookahead  // each promising swap tried on copies of the board, played on greedily; the best for the targets
};
std::optional<BotPolicy> PolicyFromName(std::string_view name);
const char* PolicyName(BotPolicy policy);

struct BotLimits {
    double maxGameSeconds = 1800.0;  // game time; a game still going then is stuck
    double maxTurnSeconds = 600.0;   // one move and its cascade
};

// How hard the lookahead player thinks. Before each move it takes the
// `candidates` swaps worth most to the greedy player, plays each on
// `rollouts` copies of the board (each copy dealing unknown pieces of its
// own, the same for every candidate), continues `depth` moves greedily, and
// keeps the swap whose copies did best for the level's targets.
struct LookaheadPlan {
    int candidates = 8;
    int rollouts = 3;
    int depth = 2;
};

// A swap the bot tried, and whether the board took it (spent a move).
struct PlayedSwap {
    SwapOption swap;
    bool accepted = false;
};

struct GameResult {
    std::uint64_t seed = 0;
    bool won = false;
    bool stuck = false;
    std::string why;  // for a stuck game
    int movesUsed = 0;
    int score = 0;
    int stars = 0;
    std::int64_t ticks = 0;
    std::vector<PlayedSwap> swaps;  // with the seed, a replay of the game
};

struct BotReport {
    int games = 0;
    int wins = 0;
    double meanMovesUsed = 0.0;
    double meanScore = 0.0;
    std::vector<GameResult> stuck;
    double WinRate() const { return games ? static_cast<double>(wins) / games : 0.0; }
};

// One game of `level`; the seed decides both the board's draws and the bot's.
GameResult PlayGame(const BoardLevel& level, std::uint64_t seed, BotPolicy policy, const BotLimits& limits = {},
                    const LookaheadPlan& plan = {});

// `games` games with the seeds seed, seed + 1, ...; `played` (if given) sees
// each game as it ends.
BotReport PlayGames(const BoardLevel& level, int games, std::uint64_t seed, BotPolicy policy,
                    const BotLimits& limits = {}, const std::function<void(const GameResult&)>& played = {},
                    const LookaheadPlan& plan = {});

// What a board is worth to the lookahead player: a win above everything,
// sooner better; otherwise the share of each target met, a loss below that.
double PositionWorth(const BoardSession& session);

}  // namespace crumb
