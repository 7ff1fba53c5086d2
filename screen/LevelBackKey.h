#pragma once

#include "engine/FrameSystem.h"

namespace crumb {

class Game;

// The back key on the level screen (a phone's back button, Escape on a
// desktop), as on the map: it closes the popup in front through its close
// button (the pause popup's resumes the level), and with no popup it pauses
// when the pause button would take a press. A popup without a close button
// (the win popup) stays. A late-frame system, so it never wakes a frame of
// its own: the back key's frame is run for the input anyway.
class LevelBackKey final : public FrameSystem {
public:
    explicit LevelBackKey(Game& game);
    ~LevelBackKey() override;
    LevelBackKey(const LevelBackKey&) = delete;
    LevelBackKey& operator=(const LevelBackKey&) = delete;

    void OnFrame(Tick tick) override;
    Tick NextDueTick() override { return kNeverTick; }

private:
    Game& game_;
};

}  // namespace crumb
