#pragma once

#include "engine/GameTime.h"

namespace crumb {

class Game;

// Where in the frame a system runs (see Game::Frame for the whole order).
enum class FramePhase {
    Input,   // first: touches, network polling
    Tweens,  // after the routines due
    Late,    // after deferred destruction and scene changes, before drawing
};

// Per-frame work outside components and routines (the input queue, the tween
// runner, HTTP polling, preference saving). Registered with Game::AddSystem.
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnFrame(Tick tick) = 0;
    // The next tick on which OnFrame has something to do: kNeverTick while
    // idle, the next tick while it needs every frame. The headless runner
    // jumps over ticks that no system, routine or component needs.
    virtual Tick NextDueTick() = 0;

    // A quiet system has nothing at all to do: its OnFrame would change
    // nothing and its NextDueTick would say kNeverTick. The frame loop and
    // the runner's jumps pass it over until it speaks up again.
    bool quiet() const { return quiet_; }

    // The latest frame whose walk of its phase came to this system while it
    // was awake, whether its OnFrame ran or it was passed over; -1 before any.
    Tick walkedTick() const { return walkedTick_; }

protected:
    void SetQuiet(bool quiet) {
        if (quiet == quiet_) return;
        quiet_ = quiet;
        if (game_) TellGame();
    }

    // A system that always has its next due tick at hand may keep it where
    // the game reads it: Game::NextWorkTick then reads the tick instead
    // of calling NextDueTick, which must still give the same answer (Debug
    // builds compare them), and the frame passes over its OnFrame on ticks
    // before it, as OnFrame would have nothing to do then. Call before
    // registering; `due` must outlive the system's registration.
    void KeepDueTickAt(const Tick& due) { keptDue_ = &due; }

private:
    friend class Game;
    // The game keeps a list of its awake systems, so a quiet one costs its
    // frames nothing; it hears of every change.
    void TellGame();

    Game* game_ = nullptr;  // while registered
    const Tick* keptDue_ = nullptr;  // where the system keeps its next due tick, if it does
    Tick walkedTick_ = -1;
    bool quiet_ = false;
};

}  // namespace crumb
