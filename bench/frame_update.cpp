// The game's update per frame in the play scene (drawing off): the board,
// its view mirroring it into scene objects, the level screen, routines,
// tweens and effects, on the headless backend one tick at a time, as a
// window runs them.
#include "bench/frame_scene.h"
#include "bench/frame_timing.h"
#include "board/Board.h"
#include "engine/headless/HeadlessBackend.h"

#include <benchmark/benchmark.h>

namespace {

using namespace crumb;

constexpr int kMaxCascadeFrames = 60 * 60;

// One iteration: every frame from the swap into the breakers until the board
// is back at rest. Counters: the frames of a cascade, the median and worst
// single frame over all cascades of the run.
void BM_CascadeFrames(benchmark::State& state) {
    HeadlessBackend backend;
    FrameScene scene(backend);
    scene.game().SetDrawing(false);
    FrameTimes frames;
    long long scored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.Open()) {
            state.SkipWithError("the level never became playable");
            break;
        }
        const int scoreBefore = scene.board()->score;
        scene.SwapIntoBreakers();
        state.ResumeTiming();
        bool left = false;
        for (int frame = 0; frame < kMaxCascadeFrames; ++frame) {
            frames.Time([&] { scene.game().Frame(); });
            left = left || !scene.AtRest();
            if (left && scene.AtRest()) break;
        }
        scored += scene.board()->score - scoreBefore;
    }
    frames.Report(state, "frame");
    state.counters["score"] = benchmark::Counter(static_cast<double>(scored), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CascadeFrames)->Unit(benchmark::kMillisecond);

// The same scene at rest: the player thinking, the hint waiting its turn.
void BM_RestingFrame(benchmark::State& state) {
    HeadlessBackend backend;
    FrameScene scene(backend);
    scene.game().SetDrawing(false);
    if (!scene.Open()) {
        state.SkipWithError("the level never became playable");
        return;
    }
    for (auto _ : state) scene.game().Frame();
}
BENCHMARK(BM_RestingFrame);

}  // namespace
