// The main of the benchmarks that run the game's frames: the game logs as it
// plays (a cascade, a scene change), and the figures should not wait on a
// terminal, so only warnings are written.
#include "engine/Log.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    crumb::Log().set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
