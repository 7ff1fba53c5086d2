// The hint search on a full 9 x 9 board: a dealt board, where a move is
// usually found early, and a dead one, where all three searches run through
// every colour, cell and pattern before they give up.
#include "board/Board.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace crumb;

BoardLevel NineByNine() {
    BoardLevel level;
    level.level = 100;
    level.row = level.column = 9;
    level.moves = 20;
    level.tileLayerData.assign(81, TILE_TYPE::LIGHT_TILE);
    level.waffleLayerData.assign(81, WAFFLE_TYPE::NONE);
    level.itemLayerData.assign(81, ITEM_TYPE::COOKIE_RAMDOM);
    level.cageLayerData.assign(81, CAGE_TYPE::NONE);
    level.usingColors = {1, 2, 3, 4, 5, 6};
    level.cookieWeight = {1, 1, 1, 1, 1, 1};
    level.targets[0] = {TARGET_TYPE::SCORE, 1, 0};
    return level;
}

std::unique_ptr<Board> DealtBoard(Random& random) {
    auto board = std::make_unique<Board>(NineByNine(), BoardSettings{}, random);
    board->GenerateBoard();
    board->GenerateNoMatches();
    board->state = GAME_STATE::WAITING_USER_SWAP;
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
