#pragma once

#include "engine/FrameSystem.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace crumb {

class Game;

// Writes the game's state as one JSON object a line each time it changes:
// the scene, the level, the board's state and hash, moves, score, stars, the
// four targets, the popup on top, the buttons that can be pressed now with
// the screen pixel of each, every cell's piece, and where cells are on the
// screen, so a test can point the mouse at them; the saved progress, the
// toast, the ads, and the daily missions with their toast and the map's
// daily badges. Nothing of the game reads
// it back; it only watches (a Late frame system that never asks for a tick).
class Automation : public FrameSystem {
public:
    Automation(Game& game, const std::string& path);
    ~Automation() override;
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    bool ok() const { return out_.good(); }
    void OnFrame(Tick tick) override;
    Tick NextDueTick() override { return kNeverTick; }

    // The state as written (without the tick), for tests of its content.
    static std::string StateLine(Game& game);

    // What a replay ends on and a recording keeps at its end: the scene, and
    // in the play scene the level, the board's hash, score, moves and state.
    static nlohmann::json FinalState(Game& game);

private:
    Game& game_;
    std::ofstream out_;
    std::string last_;
};

}  // namespace crumb
