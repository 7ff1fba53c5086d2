#pragma once

#include "board/Board.h"

#include <array>
#include <cassert>
#include <vector>

namespace crumb {

// For tests that set a situation up directly: the board's own change of the
// play state, walked through the changes the rules allow.
struct BoardTesting {
    static void PutInState(Board& board, GAME_STATE to) {
        for (GAME_STATE step : Path(board.state, to)) board.SetState(step);
    }
    // The level ends as lost, as when the last move leaves a target open.
    static void Lose(Board& board) {
        PutInState(board, GAME_STATE::WAITING_USER_SWAP);
        board.Lose();
    }

private:
    // The shortest way from `from` to `to` by allowed changes, without `from`.
    static std::vector<GAME_STATE> Path(GAME_STATE from, GAME_STATE to) {
        constexpr int n = 6;
        std::array<int, n> previous;
        previous.fill(-1);
        std::vector<int> queue{static_cast<int>(from)};
        previous[static_cast<std::size_t>(from)] = static_cast<int>(from);
        for (std::size_t k = 0; k < queue.size(); ++k)
            for (int next = 0; next < n; ++next)
                if (previous[static_cast<std::size_t>(next)] < 0 &&
                    Board::StateChangeAllowed(static_cast<GAME_STATE>(queue[k]), static_cast<GAME_STATE>(next))) {
                    previous[static_cast<std::size_t>(next)] = queue[k];
                    queue.push_back(next);
                }
        std::vector<GAME_STATE> path;
        if (previous[static_cast<std::size_t>(to)] < 0) return path;
        for (int at = static_cast<int>(to); at != static_cast<int>(from); at = previous[static_cast<std::size_t>(at)])
            path.insert(path.begin(), static_cast<GAME_STATE>(at));
        return path;
    }
};

}  // namespace crumb
