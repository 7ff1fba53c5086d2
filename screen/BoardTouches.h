#pragma once

#include "board/Board.h"
#include "ui/TouchRouter.h"

namespace crumb {

// The play scene's board as the touch router's world target: a touch that
// misses the interface becomes the board's own touch.
class BoardTouches : public WorldTouchTarget {
public:
    explicit BoardTouches(Board& board) : board_(board) {}
    // A press during the end-of-level bonus cuts its show short.
    void WorldTouch(Tick tick, Phase phase, Vec3 world) override {
        if (phase == Phase::Down && board_.BonusRunning()) board_.FastForwardBonus();
        board_.QueueTouch({tick, KindOf(phase), world});
    }

private:
    static TouchKind KindOf(Phase phase) {
        switch (phase) {
            case Phase::Down: return TouchKind::Down;
            case Phase::Move: return TouchKind::Move;
            case Phase::Up: break;
        }
        return TouchKind::Up;
    }
    Board& board_;
};

}  // namespace crumb
