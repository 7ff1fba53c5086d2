/*
 * Turns a time scale into the whole units of game time each tick adds.
 */
#include "engine/GameTime.h"

#include "engine/Log.h"

#include <cmath>

namespace crumb {

void GameTime::SetTimeScale(float scale) {
    // Written negated so NaN is caught too.
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log().warn("Time scale {} is not a number of zero or more; using 0", scale);
        scale = 0.0f;
    }
    timeScale_ = scale;
    unitsPerTick_ = static_cast<GameUnits>(std::llround(static_cast<double>(scale) * kUnitsPerTick));
}

}  // namespace crumb
