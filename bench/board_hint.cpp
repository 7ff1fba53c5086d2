// The hint search on a full 9 x 9 board: a dealt board, where a move is
// usually found early, and a dead one, where all three searches run through
// every colour, cell and pattern before they give up.
#include "bench/NineByNine.h"
#include "board/Board.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace crumb;
using crumb::bench::NineByNine;

std::unique_ptr<Board> DealtBoard(Random& random) {
    auto board = std::make_unique<Board>(NineByNine(20), BoardSettings{}, random);
    board->GenerateBoard();
    board->GenerateNoMatches();
    board->BeginPlay();
    return board;
}

void BM_HintSearchDealtBoard(benchmark::State& state) {
    Random random(11);
    auto board = DealtBoard(random);
    for (auto _ : state) {
        board->hintItems.clear();
        benchmark::DoNotOptimize(board->FindHint());
    }
}
BENCHMARK(BM_HintSearchDealtBoard);

void BM_HintSearchDeadBoard(benchmark::State& state) {
    Random random(11);
    auto board = DealtBoard(random);
    // Four colours in 2 x 2 blocks repeated: no swap lines up three.
    for (Node& node : board->nodes) {
        node.item->color = (node.i % 2) * 2 + node.j % 2 + 1;
        node.item->ChangeSpriteAndType(node.item->color);
    }
    for (auto _ : state) {
        board->hintItems.clear();
        if (board->FindHint()) state.SkipWithError("the dead board has a move");
    }
}
BENCHMARK(BM_HintSearchDeadBoard);

}  // namespace

BENCHMARK_MAIN();
