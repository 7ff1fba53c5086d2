// Drawing the play scene of a busy board through the window backend: the
// draw list built from the scene objects, the pictures painted, the frame
// presented. Each timed Present follows a tick of the cascade (untimed), so
// what is drawn is the board as a player sees it mid-blast. The window keeps
// its 60 ticks a second, so a frame is drawn for every tick, as in play.
// Run with SDL_VIDEODRIVER=offscreen, or under an X server.
#include "bench/bench_window.h"
#include "bench/frame_scene.h"
#include "bench/frame_timing.h"
#include "screen/BoardCatalogue.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace crumb;

void BM_PresentBusyBoard(benchmark::State& state, const std::string& renderer) {
    auto window = BenchWindow(state, renderer);
    if (!window) return;
    state.SetLabel(window->RendererName());
    window->SetSortingLayers(PlaySortingLayers());
    {
        FrameScene scene(*window);
        window->Attach(scene.game());
        scene.game().SetDrawing(false);
        auto restart = [&] {
            if (!scene.Open()) return false;
            scene.SwapIntoBreakers();
            return true;
        };
        if (!restart()) {
            state.SkipWithError("the level never became playable");
            return;
        }
        // Pictures are rasterised on first use; a cascade's worth of frames
        // fills the caches before the figures start.
        for (int frame = 0; frame < 240; ++frame) {
            scene.game().Frame();
            if (frame > 5 && scene.AtRest() && !restart()) break;
            window->WaitForNextTick();
            window->Present(scene.game().scene());
        }
        restart();
        FrameTimes presents;
        int framesSinceSwap = 0;
        for (auto _ : state) {
            state.PauseTiming();
            window->WaitForNextTick();
            scene.game().Frame();
            if (++framesSinceSwap > 5 && scene.AtRest()) {
                restart();
                framesSinceSwap = 0;
            }
            state.ResumeTiming();
            presents.Time([&] { window->Present(scene.game().scene()); });
        }
        presents.Report(state, "present");
    }
}
BENCHMARK_CAPTURE(BM_PresentBusyBoard, software, std::string("software"))
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_PresentBusyBoard, opengl, std::string("opengl"))
    ->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
