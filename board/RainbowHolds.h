#pragma once

#include "model/Kinds.h"

#include <optional>

namespace crumb {

// The rainbow routines hold the play state at DESTROYING_ITEMS while they
// work through their lists. The state they found is remembered by the first
// to take hold and given back by the last to let go: a routine restarted over
// a longer list, or one started while the other runs, would otherwise
// remember DESTROYING_ITEMS, give the board to the player at its end, and
// during the end-of-level bonus start the bonus again.
class RainbowHolds {
public:
    // The routine working through sameColorList, or through changingList.
    enum class List { SameColor, Changing };

    // `now` is the play state as the routine takes hold.
    void Take(List list, GAME_STATE now) {
        if (!Any()) before_ = now;
        Held(list) = true;
    }
    // The state to give back once the last routine has let go; none while
    // the other still holds. A state found at DESTROYING_ITEMS gives the
    // board back to the player.
    std::optional<GAME_STATE> Release(List list) {
        Held(list) = false;
        if (Any()) return std::nullopt;
        return before_ == GAME_STATE::DESTROYING_ITEMS ? GAME_STATE::WAITING_USER_SWAP : before_;
    }
    bool Any() const { return sameColor_ || changing_; }

private:
    bool& Held(List list) { return list == List::SameColor ? sameColor_ : changing_; }
    bool sameColor_ = false, changing_ = false;
    GAME_STATE before_ = GAME_STATE::WAITING_USER_SWAP;
};

}  // namespace crumb
