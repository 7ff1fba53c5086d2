#include "model/ItemRules.h"

#include "engine/Random.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace crumb {
namespace {

// A 9 x 9 board of random types, asked what the match search asks of each cell.
std::vector<ITEM_TYPE> RandomBoard() {
    Random random(11);
    std::vector<ITEM_TYPE> board(81);
    for (auto& type : board) type = static_cast<ITEM_TYPE>(random.Range(0, kItemTypeCount - 1));
    return board;
}

void BM_ClassifyBoard(benchmark::State& state) {
    const auto board = RandomBoard();
    for (auto _ : state) {
        int count = 0;
        for (ITEM_TYPE type : board) {
            count += Matchable(type) + Movable(type, false) + IsBreaker(type) + ColorOf(type);
            count += static_cast<int>(GetCookie(type));
        }
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(board.size()));
}
BENCHMARK(BM_ClassifyBoard);

}  // namespace
}  // namespace crumb
