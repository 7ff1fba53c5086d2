/*
 * Passes a quiet change to the game; callers check game_ first.
 */
#include "engine/FrameSystem.h"

#include "engine/Game.h"

namespace crumb {

void FrameSystem::TellGame() { game_->QuietChanged(*this); }

}  // namespace crumb
