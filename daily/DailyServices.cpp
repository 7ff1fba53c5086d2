/*
 * Fills the null pointers of a service set on a copy, leaving the caller's set unchanged.
 */
#include "daily/DailyServices.h"

#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "progress/GameData.h"

namespace crumb {

Random& DailyRandom() {
    static Random random;
    return random;
}

DailyServices DailyServices::WithDefaults() const {
    DailyServices filled = *this;
    if (!filled.store) filled.store = &GamePreferences();
    if (!filled.clock) filled.clock = &CurrentWallClock();
    if (!filled.random) filled.random = &DailyRandom();
    // The instance may be null too, so the managers test gameData before paying.
    if (!filled.gameData) filled.gameData = GameData::instance;
    return filled;
}

}  // namespace crumb
