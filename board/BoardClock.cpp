/*
 * Steps a game, either its own headless one or one handed in, frame by frame or by jumping over
 * idle ticks. The jumping calls ask the game for its next tick with work, skip to the tick before
 * it and let the runner step into it. Backend, game and runner are built in that order, as each
 * needs the one before.
 */
#include "board/BoardClock.h"

#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"

namespace crumb {

BoardClock::BoardClock(Game* game)
    : ownBackend_(game ? nullptr : std::make_unique<HeadlessBackend>()),
      ownGame_(game ? nullptr : std::make_unique<Game>(*ownBackend_)),
      game_(game ? *game : *ownGame_),
      runner_(std::make_unique<HeadlessRunner>(game_, true)) {
    if (ownGame_) ownGame_->SetDrawing(false);
}

BoardClock::~BoardClock() = default;

void BoardClock::Step() { runner_->Step(); }

Tick BoardClock::NextDueTick() {
    const Tick next = game_.NextWorkTick();
    return next == kNeverTick ? -1 : next - 1;
}

Tick BoardClock::NextDueTick(Tick limit) {
    const Tick next = game_.NextWorkTick(limit);
    return next == kNeverTick ? -1 : next - 1;
}

bool BoardClock::JumpAndStep() {
    const Tick due = NextDueTick();
    if (due < 0) return false;
    JumpAndStep(due);
    return true;
}

void BoardClock::JumpAndStep(Tick due) {
    // With Now() at 10 and work next at tick 15, `due` is 14: four ticks are skipped and the step
    // runs the fifth.
    game_.SkipIdleTicks(due - Now());
    Step();
}

void BoardClock::RunUntilTick(Tick tick) {
    if (tick > Now()) runner_->RunTicks(tick - Now());
}

bool BoardClock::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    return runner_->RunUntil(condition, maxSeconds);
}

}  // namespace crumb
