#pragma once

// A real window for the drawing benchmarks: the renderer asked for, without
// vsync so a frame's figure is its own work, not the wait for the screen.
#include "engine/sdl/SdlBackend.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace crumb {

// The window, or null with the benchmark marked as skipped where none opens.
inline std::unique_ptr<SdlBackend> BenchWindow(benchmark::State& state, const std::string& renderer) {
    SdlBackendOptions options;
    options.vsync = false;
    options.renderer = renderer;
    auto window = SdlBackend::Create(options);
    if (!window) state.SkipWithError("no window");
    return window;
}

}  // namespace crumb
