// Cost of timed routines on the headless runner in jump mode: the figures the
// board engine's budget (a swap and its cascade in about 15 microseconds)
// rests on.
#include "engine/Game.h"
#include "engine/Scheduler.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"

#include <benchmark/benchmark.h>

namespace crumb {
namespace {

Routine TenWaits(int* finished) {
    for (int n = 0; n < 10; ++n) co_await WaitSeconds(0.1f);
    ++*finished;
}

class Host : public Component {};

// One routine of ten 0.1 s waits, started on a component and played to its
// end by the runner, which jumps from wake to wake (11 frames for 60 ticks).
void BM_RoutineOfTenWaits(benchmark::State& state) {
    HeadlessBackend backend;
    Game game(backend);
    game.SetDrawing(false);
    HeadlessRunner runner(game, true);
    auto* host = game.scene().CreateObject("Host")->AddComponent<Host>();
    runner.Step();
    int finished = 0;
    for (auto _ : state) {
        host->StartRoutine(TenWaits(&finished));
        runner.RunFor(1.0);
    }
    if (finished != static_cast<int>(state.iterations())) state.SkipWithError("a routine did not finish");
}
BENCHMARK(BM_RoutineOfTenWaits);

// The same on the bare scheduler, no frame loop: the scheduling cost alone.
void BM_SchedulerOnlyTenWaits(benchmark::State& state) {
    GameTime time;
    Scheduler scheduler(time);
    int finished = 0;
    for (auto _ : state) {
        scheduler.Start(TenWaits(&finished));
        for (Tick due = scheduler.NextDueTick(); due != kNeverTick; due = scheduler.NextDueTick()) {
            time.Skip(due - time.tick());
            scheduler.RunDue();
        }
    }
    if (finished != static_cast<int>(state.iterations())) state.SkipWithError("a routine did not finish");
}
BENCHMARK(BM_SchedulerOnlyTenWaits);

Routine Staggered(int index, int* finished) {
    // Waits of different lengths, so wakes spread over many ticks and the
    // queue is really ordered rather than served in one batch.
    co_await WaitSeconds(0.01f * static_cast<float>(index % 37));
    co_await WaitWhile([index, finished] { return *finished < index % 3; });
    co_await NextFrame();
    co_await WaitSeconds(0.1f);
    ++*finished;
}

// A thousand routines started in one frame and played to their end.
void BM_ThousandRoutines(benchmark::State& state) {
    HeadlessBackend backend;
    Game game(backend);
    game.SetDrawing(false);
    HeadlessRunner runner(game, true);
    auto* host = game.scene().CreateObject("Host")->AddComponent<Host>();
    runner.Step();
    int finished = 0;
    for (auto _ : state) {
        finished = 0;
        for (int n = 0; n < 1000; ++n) host->StartRoutine(Staggered(n, &finished));
        runner.RunUntil([&] { return finished == 1000; }, 5.0);
        if (finished != 1000) state.SkipWithError("routines did not finish");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandRoutines);

Routine Piece(int row, int* finished) {
    co_await WaitSeconds(0.2f);                         // destroy animation
    co_await WaitSeconds(0.05f * static_cast<float>(row + 1));  // fall
    ++*finished;
}

Routine Cascade(Host* host, int* finished, RoutineName = "Cascade") {
    // Three waves of nine pieces falling side by side, each wave awaited
    // through a counter polled every 0.1 s, and a settling child routine:
    // the shape of a swap followed by its cascade.
    for (int wave = 0; wave < 3; ++wave) {
        for (int n = 0; n < 9; ++n) host->StartRoutine(Piece(n, finished));
        const int target = 9 * (wave + 1);
        co_await WaitWhile([finished, target] { return *finished < target; });
        co_await Piece(0, finished);
    }
}

// A cascade-shaped set of 31 routines on the runner in jump mode.
void BM_CascadeShape(benchmark::State& state) {
    HeadlessBackend backend;
    Game game(backend);
    game.SetDrawing(false);
    HeadlessRunner runner(game, true);
    auto* host = game.scene().CreateObject("Host")->AddComponent<Host>();
    runner.Step();
    int finished = 0;
    for (auto _ : state) {
        finished = 0;
        const RoutineHandle cascade = host->StartRoutine(Cascade(host, &finished));
        runner.RunUntil([&] { return !host->IsRoutineRunning(cascade); }, 10.0);
        if (finished != 30) state.SkipWithError("pieces did not finish");
    }
}
BENCHMARK(BM_CascadeShape);

}  // namespace
}  // namespace crumb

BENCHMARK_MAIN();
