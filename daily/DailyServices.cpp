#include "daily/DailyServices.h"

#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "progress/GameData.h"

namespace crumb {

DailyServices DailyServices::WithDefaults() const {
    static Random dailyRandom;
    DailyServices filled = *this;
    if (!filled.store) filled.store = &GamePreferences();
    if (!filled.clock) filled.clock = &CurrentWallClock();
    if (!filled.random) filled.random = &dailyRandom;
    if (!filled.gameData) filled.gameData = GameData::instance;
    return filled;
}

}  // namespace crumb
