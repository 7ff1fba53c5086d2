/*
 * Passes the lives rules the held Configure and store; `crumb::` reaches the free functions that
 * these members' names hide.
 */
#include "progress/LifeService.h"

#include "engine/WallClock.h"
#include "model/Configure.h"
#include "progress/Lives.h"

namespace crumb {

int LifeService::Lives() const { return configure_.life; }

bool LifeService::CanStartLevel() const { return crumb::CanStartLevel(configure_); }

void LifeService::SpendLife() { crumb::SpendLife(configure_, store_, CurrentWallClock()); }

}  // namespace crumb
