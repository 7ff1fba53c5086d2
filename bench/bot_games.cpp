// Whole games per second of the bots on a shipped 25-move level (level 10),
// played on the real board through the touch entry, from the board's start to
// the win or lose popup. One iteration plays the same batch of seeds, so runs
// and builds compare like with like. The swap listing the bots ask for before
// every move is also timed alone, and so is the restore of a board snapshot
// that each trial game of the lookahead player starts from.
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "tools/play/BoardSession.h"
#include "tools/play/Bot.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

using namespace crumb;

constexpr int kGamesPerBatch = 50;

const BoardLevel& Level10() {
    static const BoardLevel level = [] {
        SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
        LevelLoader loader;
        loader.level = 10;
        loader.LoadLevel(false);
        return FromLoader(loader);
    }();
    return level;
}

void PlayBotGames(benchmark::State& state, BotPolicy policy) {
    const BoardLevel& level = Level10();
    std::int64_t moves = 0, stuck = 0;
    // As crumb_bot plays a batch: one session, each game on the board the last one left.
    const auto played = [&](const GameResult& game) {
        moves += game.movesUsed;
        stuck += game.stuck ? 1 : 0;
        benchmark::DoNotOptimize(game.score);
    };
    for (auto _ : state) PlayGames(level, kGamesPerBatch, 1, policy, {}, played);
    const double games = static_cast<double>(state.iterations()) * kGamesPerBatch;
    state.counters["games/s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
    state.counters["moves/game"] = static_cast<double>(moves) / games;
    state.counters["stuck"] = static_cast<double>(stuck);
}

// The listing the bots ask for before every move, alone: one iteration lists
// the swaps of a batch of settled opening boards of level 10.
void BM_SwapListing(benchmark::State& state) {
    std::array<BoardSession, 8> sessions;
    std::uint64_t seed = 1;
    for (BoardSession& session : sessions) {
        session.Start(Level10(), seed++);
        session.RunUntilIdle(600.0);
    }
    std::vector<SwapOption> options;
    std::int64_t listed = 0;
    for (auto _ : state) {
        for (const BoardSession& session : sessions) {
            session.SwapOptions(options);
            listed += static_cast<std::int64_t>(options.size());
            benchmark::DoNotOptimize(options.data());
        }
    }
    const double listings = static_cast<double>(state.iterations()) * static_cast<double>(sessions.size());
    state.counters["listings/s"] = benchmark::Counter(listings, benchmark::Counter::kIsRate);
    state.counters["swaps/listing"] = static_cast<double>(listed) / listings;
}

// The lookahead player's cost: whole games as above, fewer a batch.
void BM_LookaheadGame(benchmark::State& state) {
    constexpr int kGames = 4;
    std::int64_t moves = 0, wins = 0;
    for (auto _ : state)
        PlayGames(Level10(), kGames, 1, BotPolicy::Lookahead, {}, [&](const GameResult& game) {
            moves += game.movesUsed;
            wins += game.won ? 1 : 0;
        });
    const double games = static_cast<double>(state.iterations()) * kGames;
    state.counters["games/s"] = benchmark::Counter(games, benchmark::Counter::kIsRate);
    state.counters["moves/game"] = static_cast<double>(moves) / games;
    state.counters["wins/game"] = static_cast<double>(wins) / games;
}

// What each of its trial games starts with: a fresh board put in the place of
// a settled opening board of level 10.
void BM_SnapshotRestore(benchmark::State& state) {
    BoardSession real, trial;
    real.Start(Level10(), 1);
    real.RunUntilIdle(600.0);
    const BoardSnapshot snapshot = real.Snapshot();
    std::uint64_t deal = 1;
    for (auto _ : state) {
        trial.Restore(snapshot, deal++);
        benchmark::DoNotOptimize(trial.MovesLeft());
    }
    state.counters["restores/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_GreedyGame(benchmark::State& state) { PlayBotGames(state, BotPolicy::Greedy); }
void BM_RandomGame(benchmark::State& state) { PlayBotGames(state, BotPolicy::Random); }
BENCHMARK(BM_GreedyGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwapListing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookaheadGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SnapshotRestore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
