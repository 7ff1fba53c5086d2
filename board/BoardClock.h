#pragma once

#include "engine/Game.h"

#include <functional>
#include <memory>

namespace crumb {

class HeadlessBackend;
class HeadlessRunner;

// The board's time line: the game the board runs in, either one of its own
// (headless, for tools, bots and tests) or the level screen's, and fast play
// over it through the engine's headless runner, which jumps over the ticks
// with no work (Game::NextWorkTick).
class BoardClock {
public:
    // `game` null: a headless game of the clock's own, which draws nothing.
    // Otherwise the game must outlive the clock.
    explicit BoardClock(Game* game);
    ~BoardClock();
    BoardClock(const BoardClock&) = delete;
    BoardClock& operator=(const BoardClock&) = delete;

    Game& game() const { return game_; }
    Tick Now() const { return game_.time().tick(); }

    void Step();  // one frame, never skipped
    // The tick before the next frame with any work (so that Now() reaches it
    // just before that frame), -1 when nothing at all is pending; with a
    // limit, for a caller that goes on to that tick, or to `limit` if that
    // comes first, without touching the game in between: waits on counters
    // that come due by then and still hold are answered here, so their
    // frames need not run (Game::NextWorkTick(limit)).
    Tick NextDueTick();
    Tick NextDueTick(Tick limit);
    // Fast play: jumps straight to the next frame with work and runs it;
    // false when nothing is pending. With `due` as NextDueTick has just
    // given it, nothing changed since: saves asking the game again.
    bool JumpAndStep();
    void JumpAndStep(Tick due);
    // Runs every frame with work up to and including `tick`, jumping over the
    // rest, and leaves the clock at `tick`.
    void RunUntilTick(Tick tick);
    // Fast play until the condition holds (checked before and after every
    // frame run) or `maxSeconds` of game time have passed; true if it held.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);

private:
    // Declared in this order: the own game outlives the runner, the backend
    // the game.
    std::unique_ptr<HeadlessBackend> ownBackend_;
    std::unique_ptr<Game> ownGame_;
    Game& game_;
    std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace crumb
