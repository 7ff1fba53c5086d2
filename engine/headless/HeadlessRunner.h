#pragma once

#include "engine/Game.h"

#include <cstdint>
#include <functional>

namespace crumb {

// Runs a game as fast as the CPU allows. In jump mode it skips straight over
// ticks in which nothing is due (Game::NextWorkTick), so a game ends in the
// same state, tick for tick, as when every tick is stepped, only sooner.
class HeadlessRunner {
public:
    explicit HeadlessRunner(Game& game, bool jump = false) : game_(game), jump_(jump) {}

    void SetJump(bool jump) { jump_ = jump; }
    bool jumping() const { return jump_; }

    // One tick, never skipped.
    void Step();
    // Until `ticks` more ticks (or TicksFor(seconds)) have passed.
    void RunTicks(Tick ticks);
    void RunFor(double seconds);
    // Until the condition holds (checked before and after every frame run) or
    // maxSeconds of ticks have passed; true if it held. Jumps never skip a
    // frame in which the game changes, so a condition on the game's state
    // sees every change.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

    Tick tick() const { return game_.time().tick(); }
    // Frames actually simulated (fewer than ticks when jumping).
    std::int64_t framesRun() const { return frames_; }

private:
    // Runs up to one frame, jumping first if allowed; never beyond `limit`.
    void Advance(Tick limit);

    Game& game_;
    bool jump_;
    std::int64_t frames_ = 0;
};

}  // namespace crumb
