// The board engine's costs: the match search on a full board (with no line
// and with some), one accepted swap resolved through its whole cascade (every
// wait and movement of the rules, on the simulated clock), and a whole
// 25-move game played by a bot.
#include "bench/NineByNine.h"
#include "board/Board.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

namespace {

using namespace crumb;
using crumb::bench::NineByNine;

std::unique_ptr<Board> ReadyBoard(Random& random, int moves) {
    auto board = std::make_unique<Board>(NineByNine(moves), BoardSettings{}, random);
    board->moveLeft = moves;
    board->target1Left = 1;
    board->GenerateBoard();
    board->GenerateNoMatches();
    board->BeginPlay();
    return board;
}

// The first swap (cell, right or down) that makes a line; false on a dead board.
bool FindSwap(Board& board, int& i, int& j, int& di, int& dj) {
    MatchList list;
    for (i = 0; i < board.Rows(); ++i)
        for (j = 0; j < board.Columns(); ++j)
            for (auto [a, b] : {std::pair{0, 1}, std::pair{1, 0}}) {
                Node* from = board.GetNode(i, j);
                Node* to = board.GetNode(i + a, j + b);
                if (!from || !to || !from->item || !to->item) continue;
                std::swap(from->item, to->item);
                board.FindMatches(*from, FIND_DIRECTION::NONE, 3, list);
                bool line = !list.empty();
                board.FindMatches(*to, FIND_DIRECTION::NONE, 3, list);
                line = line || !list.empty();
                std::swap(from->item, to->item);
                if (line) {
                    di = a;
                    dj = b;
                    return true;
                }
            }
    return false;
}

void QueueSwap(Board& board, int i, int j, int di, int dj) {
    const Vec3 from = board.NodeLocalPosition(i, j);
    const Vec3 to = from + Vec3{0.5f * static_cast<float>(dj), -0.5f * static_cast<float>(di), 0.0f};
    const Tick now = board.Now();
    board.QueueTouch({now, TouchKind::Down, from});
    board.QueueTouch({now + 1, TouchKind::Move, to});
    board.QueueTouch({now + 2, TouchKind::Up, to});
}

void RunUntilIdle(Board& board) {
    board.Step();
    while (!board.Idle() && board.JumpAndStep()) {
    }
}

void BM_GetMatches(benchmark::State& state) {
    Random random(42);
    auto board = ReadyBoard(random, 25);
    MatchTable table;
    for (auto _ : state) {
        board->GetMatches(FIND_DIRECTION::NONE, 3, table);
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_GetMatches);

// The board keeps what its cells hold and a search rereads only the cells
// changed since the last one: here every cell has, as on a fresh board.
void BM_GetMatchesAllCellsChanged(benchmark::State& state) {
    Random random(42);
    auto board = ReadyBoard(random, 25);
    MatchTable table;
    for (auto _ : state) {
        for (const Node& node : board->nodes) board->CellChanged(node);
        board->GetMatches(FIND_DIRECTION::NONE, 3, table);
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_GetMatchesAllCellsChanged);

// The same search on a board dealt without clearing its lines: most searches
// of a cascade find some, and then the lists are written too.
void BM_GetMatchesWithLines(benchmark::State& state) {
    Random random(42);
    Board board(NineByNine(25), BoardSettings{}, random);
    board.GenerateBoard();
    MatchTable table;
    board.GetMatches(FIND_DIRECTION::NONE, 3, table);
    if (table.empty()) state.SkipWithError("the dealt board has no line");
    for (auto _ : state) {
        board.GetMatches(FIND_DIRECTION::NONE, 3, table);
        benchmark::DoNotOptimize(table.size());
    }
    state.counters["lists"] = static_cast<double>(table.size());
}
BENCHMARK(BM_GetMatchesWithLines);

void BM_SwapAndCascade(benchmark::State& state) {
    Random random(42);
    auto board = ReadyBoard(random, 1 << 30);
    int i, j, di, dj;
    for (auto _ : state) {
        state.PauseTiming();
        while (!FindSwap(*board, i, j, di, dj)) board = ReadyBoard(random, 1 << 30);
        QueueSwap(*board, i, j, di, dj);
        state.ResumeTiming();
        RunUntilIdle(*board);
    }
}
BENCHMARK(BM_SwapAndCascade);

// A bot plays a 25-move level from the board's start (the opening popup
// included) to its end, always taking the first swap that makes a line.
void BM_PlayGame25(benchmark::State& state) {
    Random random(7);
    for (auto _ : state) {
        Board board(NineByNine(25), BoardSettings{}, random);
        board.Start();
        while (board.state != GAME_STATE::OPENING_POPUP || board.moveLeft > 0 || board.Now() < 130) {
            if (board.Idle()) {
                int i, j, di, dj;
                if (!FindSwap(board, i, j, di, dj)) break;
                QueueSwap(board, i, j, di, dj);
            }
            if (!board.JumpAndStep()) break;
            if (board.moveLeft == 0 && board.matching == 0 && !board.lockSwap) break;
        }
        benchmark::DoNotOptimize(board.score);
    }
    state.counters["games/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayGame25);

}  // namespace

BENCHMARK_MAIN();
