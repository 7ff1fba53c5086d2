// Loading a 9 x 9 level: end to end (resource lookup, file read, parse) and
// the parse alone.
#include "engine/Log.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"

#include <benchmark/benchmark.h>

namespace {

// The number of the level both benchmarks load, not a dimension.
constexpr int kNineByNine = 10;

void BM_LoadLevelFromFile(benchmark::State& state) {
    crumb::LevelLoader loader;
    loader.level = kNineByNine;
    for (auto _ : state) benchmark::DoNotOptimize(loader.LoadLevel());
    // The loader's dimensions are looked at only after the loop has loaded the level, so a level
    // of another size turns the result into an error.
    if (loader.column != 9 || loader.row != 9) state.SkipWithError("level 10 is not 9 x 9");
}
BENCHMARK(BM_LoadLevelFromFile);

void BM_ParseLevelText(benchmark::State& state) {
    // Read once, before the timed loop, so that file access stays out of the parse figure.
    const auto text = crumb::LoadTextAsset("Levels/" + std::to_string(kNineByNine));
    if (!text) {
        state.SkipWithError("no level file");
        return;
    }
    crumb::LevelLoader loader;
    for (auto _ : state) benchmark::DoNotOptimize(loader.LoadLevelText("Levels/10", *text));
    // Iterations times the text's length, which the library reports as bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text->size()));
}
BENCHMARK(BM_ParseLevelText);

}  // namespace
