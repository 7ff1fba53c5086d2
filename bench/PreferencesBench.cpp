// What the preference store costs the frame loop: the per-frame check when
// nothing changed, reads, and a whole atomic save of a store the size the
// game keeps (about twenty keys), with and without the syncs to disk.
#include "engine/Preferences.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using crumb::FileSystem;
using crumb::Preferences;

// A temporary folder that lasts as long as this object. mkdtemp overwrites the X's in place, hence
// the writable string, and the unique name keeps parallel runs apart.
struct Directory {
    std::filesystem::path path;
    Directory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumb-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Directory() { std::filesystem::remove_all(path); }
};

// Sets 19 keys: 11 integers, 4 floats and 4 strings, one of them 600 characters long.
void FillLikeTheGame(Preferences& prefs) {
    for (const char* key : {"music_on", "sound_on", "Rated", "firstTimePlay", "string_life", "string_daily_reward",
                            "dailygift", "PrevDay", "GetGiftVideo", "DailyReset", "OpenAdsOnAwake"})
        prefs.SetInt(key, 1);
    for (const char* key : {"string_timer", "string_daily_reward_timer", "string_daily_wheel_timer",
                            "timeShowAdsPurchaseFinal"})
        prefs.SetFloat(key, 1234.5678f);
    for (const char* key : {"string_exit_date_time", "string_daily_reward_exit_time", "string_daily_wheel_exit_time"})
        prefs.SetString(key, "12/23/2026 10:15:30");
    prefs.SetString("dailymission.dat", std::string(600, 'm'));
}

void SaveIfDirtyWhenClean(benchmark::State& state) {
    // Declared before the store, so the store is destroyed before its folder is removed.
    Directory dir;
    Preferences prefs(dir.path / "prefs.json");
    FillLikeTheGame(prefs);
    // Writes out the filled keys first; otherwise the first timed call would include a real save.
    prefs.Save();
    for (auto _ : state) benchmark::DoNotOptimize(prefs.SaveIfDirty());
}
BENCHMARK(SaveIfDirtyWhenClean);

void GetInt(benchmark::State& state) {
    // No path is given: this measures lookups in memory.
    Preferences prefs;
    FillLikeTheGame(prefs);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("string_life"));
}
BENCHMARK(GetInt);

void ChangeAndSave(benchmark::State& state, bool sync) {
    Directory dir;
    FileSystem fs = FileSystem::Real();
    if (!sync) {
        // Replaced before the store is built from `fs`. Both stubs return 0 at once, leaving the
        // rest of the save as it was.
        fs.sync = [](int) { return 0; };
        fs.syncDirectory = [](const std::filesystem::path&) { return 0; };
    }
    Preferences prefs(dir.path / "prefs.json", fs);
    FillLikeTheGame(prefs);
    int lives = 0;
    for (auto _ : state) {
        // A new number each time gives every save a change to write. The first, 1, equals the
        // filled value, but the store is still unsaved from the filling.
        prefs.SetInt("string_life", ++lives);
        benchmark::DoNotOptimize(prefs.SaveIfDirty());
    }
}
BENCHMARK_CAPTURE(ChangeAndSave, with_syncs, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ChangeAndSave, without_syncs, false)->Unit(benchmark::kMicrosecond);

}  // namespace
