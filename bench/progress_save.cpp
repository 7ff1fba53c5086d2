// The cost of the game data store: the text and wrapper of a save, reading
// one back, and a whole save to disk with and without the syncs that make it
// survive a power cut. Run from a Release build:
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCRUMB_BENCH=ON
//   cmake --build build/bench --target bench_progress_save
//   build/bench/bench/bench_progress_save --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "model/Settings.h"
#include "progress/GameData.h"
#include "progress/SaveFileFormat.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace crumb;

// A player who has finished `levels` levels.
SaveData Player(int levels) {
    SaveData data;
    data.playerCoin = 12345;
    data.openedLevel = levels + 1;
    data.facebookID = "1029384756";
    for (int level = 1; level <= levels; ++level) data.levelStatistics.push_back({level, level * 731, level % 4});
    return data;
}

struct ScratchDir {
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumb-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~ScratchDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_WriteSaveBytes(benchmark::State& state) {
    const auto data = Player(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SaveFileFormat::Wrap(data.ToJsonText()));
}
BENCHMARK(BM_WriteSaveBytes)->Arg(0)->Arg(100);

void BM_ReadSaveBytes(benchmark::State& state) {
    const auto bytes = SaveFileFormat::Wrap(Player(static_cast<int>(state.range(0))).ToJsonText());
    for (auto _ : state) benchmark::DoNotOptimize(SaveData::FromJsonText(*SaveFileFormat::Unwrap(bytes).text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadSaveBytes)->Arg(0)->Arg(100);

// One setter call: the text, the backup link, the temporary file, the rename.
void SaveToDisk(benchmark::State& state, SaveFileCalls calls) {
    ScratchDir dir;
    GameData data(dir.path, Settings(), std::move(calls));
    for (int level = 1; level <= state.range(0); ++level) data.SaveLevelStatistics(level, level * 731, 3);
    int coin = 0;
    for (auto _ : state) benchmark::DoNotOptimize(data.SavePlayerCoin(++coin));
}

void BM_SaveSynced(benchmark::State& state) { SaveToDisk(state, SaveFileCalls::Real()); }
BENCHMARK(BM_SaveSynced)->Arg(100)->UseRealTime();

void BM_SaveWithoutSync(benchmark::State& state) {
    auto calls = SaveFileCalls::Real();
    calls.sync = [](int) { return 0; };
    calls.syncDirectory = [](const std::filesystem::path&) { return 0; };
    SaveToDisk(state, std::move(calls));
}
BENCHMARK(BM_SaveWithoutSync)->Arg(100)->UseRealTime();

void BM_LoadFromDisk(benchmark::State& state) {
    ScratchDir dir;
    {
        GameData data(dir.path, Settings());
        for (int level = 1; level <= state.range(0); ++level) data.SaveLevelStatistics(level, level * 731, 3);
    }
    for (auto _ : state) {
        GameData data(dir.path, Settings());
        benchmark::DoNotOptimize(data.GetPlayerCoin());
    }
}
BENCHMARK(BM_LoadFromDisk)->Arg(100)->UseRealTime();

}  // namespace
