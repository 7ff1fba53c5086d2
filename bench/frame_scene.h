#pragma once

// The play scene of a busy 9 x 9 level for the frame benchmarks: the game's
// catalogue, popups and scenes wired as the binary wires them, a level whose
// middle row is lined with breakers of every kind, and the one swap that
// sets them all off.
#include "engine/Backend.h"
#include "engine/Game.h"
#include "level/LevelLoader.h"

#include <memory>
#include <string>

namespace crumb {

class Board;

// The level document: 9 x 9, many moves, a target no cascade reaches.
std::string BusyLevelText();

class FrameScene {
public:
    // The backend is the caller's; a window backend must be attached by the
    // caller before Open.
    explicit FrameScene(Backend& backend);
    ~FrameScene();

    Game& game() { return *game_; }
    Board* board() const;

    // Loads the play scene afresh and runs its frames until the player may
    // swap; false if it never gets there.
    bool Open();
    // Drags the lined-up cookie into the breakers' row, as the mouse would.
    void SwapIntoBreakers();
    // Whether the board has come to rest waiting for the player.
    bool AtRest() const;

private:
    std::unique_ptr<Game> game_;
    LevelLoader loader_;
};

}  // namespace crumb
