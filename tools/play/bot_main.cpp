// crumb_bot --level N [--games K] [--seed S] [--policy random|greedy|lookahead] [--assets DIR] [--each]
// Plays K games of level N headless and prints win rate, mean moves used,
// mean score and games per second; with --each also one line per game (seed,
// result, moves, score, stars, ticks), which pins a build's play exactly.
// Exits with 1 when a game got stuck.
#include "board/BoardLevel.h"
#include "engine/Log.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"
#include "tools/play/Bot.h"

#include <chrono>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace {

// A level of 0 means none was given, so --level is the one option a run cannot leave out.
struct Options {
    int level = 0;
    int games = 100;
    std::uint64_t seed = 1;
    crumb::BotPolicy policy = crumb::BotPolicy::Greedy;
    bool each = false;
    std::filesystem::path assets = std::filesystem::path(CRUMB_SOURCE_DIR) / "assets";
};

// Succeeds only when the whole text is one number that fits T. The parse stops at the first
// character it cannot use, so "12x" gives 12 but leaves `end` short of the text and is refused, as
// are an empty text, a leading plus sign and a value out of range.
template <typename T>
bool Number(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

// Walks the arguments left to right, taking a name and its value together, and gives up at the
// first bad one. An option given twice keeps its later value.
bool Parse(int argc, char** argv, Options& o) {
    for (int k = 1; k < argc; ++k) {
        const std::string_view name = argv[k];
        if (name == "--each") {
            o.each = true;
            continue;
        }
        // Options other than --each need a value, so a name in last place fails here, before the
        // read below would step past the arguments.
        if (k + 1 == argc) return false;
        const std::string_view value = argv[++k];
        bool good = true;
        if (name == "--level") good = Number(value, o.level);
        else if (name == "--games") good = Number(value, o.games) && o.games > 0;
        else if (name == "--seed") good = Number(value, o.seed);
        else if (name == "--assets") o.assets = value;
        else if (name == "--policy") {
            const auto policy = crumb::PolicyFromName(value);
            // An unknown policy name fails the parse rather than falling back to the greedy
            // default.
            good = policy.has_value();
            if (good) o.policy = *policy;
        } else good = false;
        if (!good) return false;
    }
    // Tested after the loop, so a missing --level and a zero or negative one are refused alike.
    return o.level > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s --level N [--games K] [--seed S] [--policy random|greedy|lookahead] [--assets DIR] [--each]\n",
                     argv[0]);
        // 2 marks a run that never started, from bad arguments or a level that failed to load, and
        // leaves 1 for stuck games.
        return 2;
    }
    crumb::SetAssetRoot(o.assets);
    crumb::LevelLoader loader;
    loader.level = o.level;
    if (!loader.LoadLevel(false)) {
        std::fprintf(stderr, "level %d does not load: %s\n", o.level, loader.LastError().c_str());
        return 2;
    }
    const crumb::BoardLevel level = crumb::FromLoader(loader);
    // The board's own log lines would bury the figures.
    crumb::ConfigureLog({.level = spdlog::level::warn, .filePath = {}, .terminal = true});

    // The clock starts after loading, so the rate covers play and the printing of the --each
    // lines, not the reading of the level.
    const auto start = std::chrono::steady_clock::now();
    // The callback only prints; the totals below come from the returned report. It tests `stuck`
    // before `won`, so a stuck game is never shown as won or lost.
    const crumb::BotReport report = crumb::PlayGames(level, o.games, o.seed, o.policy, {}, [&](const crumb::GameResult& g) {
        if (o.each)
            std::printf("game seed %llu %s moves %d score %d stars %d ticks %lld\n",
                        static_cast<unsigned long long>(g.seed), g.stuck ? "stuck" : g.won ? "won" : "lost",
                        g.movesUsed, g.score, g.stars, static_cast<long long>(g.ticks));
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf("level %d, policy %s, %d games from seed %llu\n", o.level, crumb::PolicyName(o.policy), report.games,
                static_cast<unsigned long long>(o.seed));
    std::printf("win rate %.3f (%d of %d)\n", report.WinRate(), report.wins, report.games);
    std::printf("mean moves used %.2f\n", report.meanMovesUsed);
    std::printf("mean score %.1f\n", report.meanScore);
    // Guards the division when the clock shows no time passed.
    std::printf("games per second %.1f\n", seconds > 0 ? report.games / seconds : 0.0);
    std::printf("stuck games %zu\n", report.stuck.size());
    for (const crumb::GameResult& g : report.stuck)
        std::printf("stuck: seed %llu after %d moves at tick %lld: %s\n", static_cast<unsigned long long>(g.seed),
                    g.movesUsed, static_cast<long long>(g.ticks), g.why.c_str());
    return report.stuck.empty() ? 0 : 1;
}
