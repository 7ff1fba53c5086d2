#pragma once

#include "engine/Component.h"

#include <functional>

namespace crumb {

class Board;

// Sits on the play scene's object named "Board" and lends the board to the
// level screen's popups. The board itself is owned by the play scene.
class UIBoard : public Component {
public:
    static constexpr const char* kObjectName = "Board";

    explicit UIBoard(Board* board = nullptr) : board(board) {}

    Board* board = nullptr;
    // The board's "show ads" step after the win popup's stars; may be empty.
    std::function<void()> showAds;
    // This attempt at the level has cost its life (a loss or a quit): a later
    // exit from it costs nothing more.
    bool lifeSpent = false;
    // The player has spent a move on this attempt; leaving before the first
    // move costs no life.
    bool moved = false;

    // The board of the scene's "Board" object, or null.
    static UIBoard* Find(const Scene& scene);
};

}  // namespace crumb
