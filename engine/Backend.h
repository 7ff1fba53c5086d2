#pragma once

#include "engine/GameTime.h"

#include <string>

namespace crumb {

class AudioPlayer;
class Scene;

struct ScreenSize {
    int width = 0;
    int height = 0;
    friend constexpr bool operator==(ScreenSize, ScreenSize) = default;
};

// What every platform provides; one implementation per platform
// (engine/sdl/ for windows, engine/headless/ for tests, bots and tools).
class Backend {
public:
    virtual ~Backend() = default;

    // Turns the platform's pending events into input events and quit requests.
    virtual void PollEvents() = 0;
    // Draws the scene as the latest tick left it.
    virtual void Present(const Scene& scene) = 0;
    // The sound output (never null: a silent one at least).
    virtual AudioPlayer& Audio() = 0;
    // Pixels of the game's screen (or window).
    virtual ScreenSize Screen() const = 0;
    // The per-application data directory.
    virtual std::string PrefPath() const = 0;
    // The player or the system asked the game to close.
    virtual bool QuitRequested() const = 0;
    // The game is out of sight (a phone's home button, a minimised window):
    // timers that credit elapsed time store the moment they were left.
    virtual bool InBackground() const { return false; }
    // Waits until the next tick is due: a window keeps 60 ticks a second,
    // headless play does not wait at all.
    virtual void WaitForNextTick() {}
    // The same, when the game has nothing to do on the `idleTicks` ticks
    // after the next one. A backend whose screen shows all there is may
    // sleep through them instead, waking early for input; it returns how
    // many of them went by, which the game then skips (0 when it waited
    // for the next tick only).
    virtual Tick WaitForWork(Tick idleTicks) {
        (void)idleTicks;
        WaitForNextTick();
        return 0;
    }
};

}  // namespace crumb
