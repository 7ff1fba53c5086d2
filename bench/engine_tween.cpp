// Cost of the tween runner with a board's worth of movements under way.
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TweenRunner.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace crumb {
namespace {

constexpr int kPieces = 100;

// Pieces under cells under a board, as the game nests them.
struct Board {
    GameTime time;
    Scheduler scheduler{time};
    Scene scene{scheduler};
    TweenRunner tweens{time};
    std::vector<GameObject*> pieces;

    Board() {
        GameObject* board = scene.CreateObject("Board");
        board->transform().localPosition = {-3.84f, 3.84f, 0};
        for (int n = 0; n < kPieces; ++n) {
            GameObject* cell = scene.CreateObject("Node", board);
            cell->transform().localPosition = {(n % 10) * 0.96f, -(n / 10) * 0.96f, 0};
            pieces.push_back(scene.CreateObject("Item", cell));
        }
    }

    void MoveAll(float seconds, bool endless) {
        for (GameObject* piece : pieces) {
            Tween move = Tween::MoveTo(piece, piece->WorldPosition() + Vec3{0, -0.96f, 0}, seconds).Ease("linear");
            if (endless) move.Loop(LoopType::PingPong);
            tweens.Start(std::move(move));
        }
    }

    void Frame() {
        time.Advance();
        tweens.OnFrame(time.tick());
    }
};

// One tick of 100 world moves in flight: the per-frame price of a falling board.
void BM_Tick100MoveTweens(benchmark::State& state) {
    Board board;
    board.MoveAll(1.0f, true);
    board.Frame();
    for (auto _ : state) board.Frame();
    state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_Tick100MoveTweens);

// What the headless runner asks before every jump.
void BM_NextDueTick100Tweens(benchmark::State& state) {
    Board board;
    board.MoveAll(0.3f, false);
    board.Frame();
    for (auto _ : state) benchmark::DoNotOptimize(board.tweens.NextDueTick());
}
BENCHMARK(BM_NextDueTick100Tweens);

// 100 drops of 0.3 s from start to completion, stepped tick by tick or with
// the runner only asked about the ticks where something is due.
void BM_Run100Drops(benchmark::State& state) {
    const bool jump = state.range(0) != 0;
    Board board;
    for (auto _ : state) {
        board.MoveAll(0.3f, false);
        while (board.tweens.Count() > 0) {
            if (jump) board.time.Skip(board.tweens.NextDueTick() - board.time.tick() - 1);
            board.Frame();
        }
    }
    state.SetItemsProcessed(state.iterations() * kPieces);
    state.SetLabel(jump ? "jumped" : "stepped");
}
BENCHMARK(BM_Run100Drops)->Arg(0)->Arg(1);

}  // namespace
}  // namespace crumb

BENCHMARK_MAIN();
