#include "tools/play/Bot.h"

#include "engine/GameTime.h"
#include "engine/Random.h"
#include "tools/play/BoardSession.h"

#include <algorithm>

namespace crumb {

std::optional<BotPolicy> PolicyFromName(std::string_view name) {
    if (name == "random") return BotPolicy::Random;
    if (name == "greedy") return BotPolicy::Greedy;
    if (name == "lookahead") return BotPolicy::Lookahead;
    return std::nullopt;
}

const char* PolicyName(BotPolicy policy) {
    switch (policy) {
    case BotPolicy::Random: return "random";
    case BotPolicy::Greedy: return "greedy";
    case BotPolicy::Lookahead: return "lookahead";
    }
    return "?";
}

double PositionWorth(const BoardSession& session) {
    if (session.Ended() && session.Won()) return 100.0 + session.MovesLeft();
    double met = 0.0;
    int counted = 0;
    for (int slot = 1; slot <= 4; ++slot) {
        const LevelTarget target = session.Target(slot);
        if (target.type == TARGET_TYPE::NONE || target.amount <= 0) continue;
        met += static_cast<double>(target.amount - session.TargetLeft(slot)) / target.amount;
        ++counted;
    }
    const double share = counted ? met / counted : 0.0;
    // The score only breaks ties: bigger cascades leave more on the way.
    const double worth = share + 1e-7 * session.Score();
    return session.Ended() ? worth - 10.0 : worth;
}

namespace {

bool Same(const SwapOption& a, const SwapOption& b) {
    return a.row == b.row && a.column == b.column && a.dRow == b.dRow && a.dColumn == b.dColumn;
}

const SwapOption& Choose(const std::vector<SwapOption>& options, BotPolicy policy, int cells, Random& random) {
    if (policy == BotPolicy::Random) return options[static_cast<std::size_t>(random.Range(0, static_cast<int>(options.size()) - 1))];
    int best = 0, ties = 0;
    for (const SwapOption& o : options) {
        const int value = SwapWorth(o, cells);
        if (value > best) best = value, ties = 0;
        if (value == best) ++ties;
    }
    // Ties are broken at random, so the greedy bot does not always play the top left.
    int pick = random.Range(0, ties - 1);
    for (const SwapOption& o : options)
        if (SwapWorth(o, cells) == best && pick-- == 0) return o;
    return options.front();
}

// The greedy player's choice from the best swaps only.
const SwapOption& ChooseGreedy(const std::vector<SwapOption>& best, Random& random) {
    return best[static_cast<std::size_t>(random.Range(0, static_cast<int>(best.size()) - 1))];
}

// Plays `swap` on the session and lets it settle; false when the board did
// not take it or did not come to rest (or to its end).
bool PlaySwap(BoardSession& session, const SwapOption& swap, double maxTurnSeconds) {
    const int before = session.MovesLeft();
    session.Swap(swap.row, swap.column, swap.row + swap.dRow, swap.column + swap.dColumn);
    const RunOutcome outcome = session.RunUntilIdle(maxTurnSeconds);
    return session.MovesLeft() != before && (outcome == RunOutcome::Idle || outcome == RunOutcome::Ended);
}

// The lookahead player's trial games, on a board of its own.
class Lookahead {
public:
    Lookahead(const LookaheadPlan& plan, const BotLimits& limits) : plan_(plan), limits_(limits) {}

    // `options`: the swaps the real board would take now; chooses among the
    // plan's number of candidates, the greedy player's best first.
    SwapOption Choose(const BoardSession& real, std::vector<SwapOption>& options, int cells, Random& random) {
        std::stable_sort(options.begin(), options.end(), [cells](const SwapOption& a, const SwapOption& b) {
            return SwapWorth(a, cells) > SwapWorth(b, cells);
        });
        if (options.size() > static_cast<std::size_t>(plan_.candidates))
            options.resize(static_cast<std::size_t>(plan_.candidates));
        if (options.size() == 1) return options.front();
        const BoardSnapshot snapshot = real.Snapshot();
        // The same unknown pieces for every candidate, so they are compared
        // on the same luck.
        const std::uint64_t deal = random.Engine()();
        std::size_t best = 0;
        double bestWorth = -1e300;
        for (std::size_t c = 0; c < options.size(); ++c) {
            double worth = 0.0;
            for (int r = 0; r < plan_.rollouts; ++r) worth += Trial(snapshot, options[c], deal + static_cast<std::uint64_t>(r));
            if (worth > bestWorth) bestWorth = worth, best = c;
        }
        return options[best];
    }

private:
    double Trial(const BoardSnapshot& snapshot, const SwapOption& first, std::uint64_t deal) {
        trial_.Restore(snapshot, deal);
        if (!PlaySwap(trial_, first, limits_.maxTurnSeconds)) return -1e9;
        Random random(deal ^ 0x5DEECE66Dull);
        for (int d = 0; d < plan_.depth && !trial_.Ended(); ++d) {
            trial_.SwapOptions(scratch_, SwapsKept::Best);
            if (scratch_.empty()) break;
            if (!PlaySwap(trial_, ChooseGreedy(scratch_, random), limits_.maxTurnSeconds)) break;
        }
        return PositionWorth(trial_);
    }

    LookaheadPlan plan_;
    BotLimits limits_;
    BoardSession trial_;
    std::vector<SwapOption> scratch_;
};

// The bot draws from its own generator: its choices never shift the board's draws.
constexpr std::uint64_t kBotStream = 0x9E3779B97F4A7C15ull;

// One game on `session`, which a run of games keeps: the next board takes
// over the storage of the last one's pieces.
GameResult PlayOn(BoardSession& session, const BoardLevel& level, std::uint64_t seed, BotPolicy policy,
                  const BotLimits& limits, Lookahead& lookahead) {
    GameResult result;
    result.seed = seed;
    session.Start(level, seed);
    Random random(seed ^ kBotStream);
    const std::int64_t lastTick = TicksFor(limits.maxGameSeconds);
    const int cells = session.Rows() * session.Columns();

    std::vector<SwapOption> options;  // this turn's, kept for its storage
    std::vector<SwapOption> refused;  // swaps the board slid back this turn
    std::optional<SwapOption> tried;
    int movesBefore = 0;
    constexpr int kShuffleWaits = 3;
    int shuffleWaits = 0;
    auto stuck = [&](std::string why) {
        result.stuck = true;
        result.why = std::move(why);
    };
    for (;;) {
        const RunOutcome outcome = session.RunUntilIdle(limits.maxTurnSeconds);
        if (outcome == RunOutcome::Ended) break;
        if (outcome != RunOutcome::Idle) {
            stuck(outcome == RunOutcome::Stuck ? "the board stopped without waiting for a swap or ending"
                                               : "a move did not settle in time");
            break;
        }
        if (session.Now() > lastTick) {
            stuck("the game ran past its time limit");
            break;
        }
        if (tried) {
            const bool accepted = session.MovesLeft() != movesBefore;
            result.swaps.push_back({*tried, accepted});
            if (accepted) refused.clear();
            else refused.push_back(*tried);
            tried.reset();
        }
        // The greedy player chooses among the best swaps only. Once a swap
        // was refused, the best of the rest may be worth less: then all are
        // listed and the refused ones taken out.
        const bool bestOnly = policy == BotPolicy::Greedy && refused.empty();
        session.SwapOptions(options, bestOnly ? SwapsKept::Best : SwapsKept::All);
        if (!refused.empty())
            std::erase_if(options, [&](const SwapOption& o) {
                return std::any_of(refused.begin(), refused.end(), [&](const SwapOption& r) { return Same(o, r); });
            });
        if (options.empty() && shuffleWaits < kShuffleWaits) {
            // A board with no move left reshuffles itself a moment after it
            // settles, when its hint check finds nothing: give it that moment
            // before calling the game stuck.
            ++shuffleWaits;
            session.RunFor(1.0);
            continue;
        }
        if (options.empty()) {
            stuck("no swap left that the board accepts");
            break;
        }
        shuffleWaits = 0;
        const SwapOption choice = policy == BotPolicy::Lookahead ? lookahead.Choose(session, options, cells, random)
                                                                 : Choose(options, policy, cells, random);
        movesBefore = session.MovesLeft();
        tried = choice;
        session.Swap(choice.row, choice.column, choice.row + choice.dRow, choice.column + choice.dColumn);
    }
    // The move that ended the level is recorded here.
    if (tried) result.swaps.push_back({*tried, session.MovesLeft() != movesBefore});
    result.movesUsed = static_cast<int>(std::count_if(result.swaps.begin(), result.swaps.end(),
                                                      [](const PlayedSwap& s) { return s.accepted; }));
    result.won = session.Won();
    result.score = session.Score();
    result.stars = session.Stars();
    result.ticks = session.Now();
    return result;
}

}  // namespace

GameResult PlayGame(const BoardLevel& level, std::uint64_t seed, BotPolicy policy, const BotLimits& limits,
                    const LookaheadPlan& plan) {
    BoardSession session;
    Lookahead lookahead(plan, limits);
    return PlayOn(session, level, seed, policy, limits, lookahead);
}

BotReport PlayGames(const BoardLevel& level, int games, std::uint64_t seed, BotPolicy policy,
                    const BotLimits& limits, const std::function<void(const GameResult&)>& played,
                    const LookaheadPlan& plan) {
    BotReport report;
    double moves = 0.0, score = 0.0;
    BoardSession session;
    Lookahead lookahead(plan, limits);
    for (int k = 0; k < games; ++k) {
        const GameResult game = PlayOn(session, level, seed + static_cast<std::uint64_t>(k), policy, limits, lookahead);
        if (played) played(game);
        ++report.games;
        if (game.won) ++report.wins;
        if (game.stuck) report.stuck.push_back(game);
        moves += game.movesUsed;
        score += game.score;
    }
    if (report.games) {
        report.meanMovesUsed = moves / report.games;
        report.meanScore = score / report.games;
    }
    return report;
}

}  // namespace crumb
