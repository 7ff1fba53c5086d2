#include "engine/GameTime.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace crumb {

void GameTime::SetTimeScale(float scale) {
    if (!(scale >= 0.0f) || !std::isfinite(scale)) {
        Log().warn("Time scale {} is not a number of zero or more; using 0", scale);
        scale = 0.0f;
    }
    timeScale_ = scale;
    unitsPerTick_ = static_cast<GameUnits>(std::llround(static_cast<double>(scale) * kUnitsPerTick));
}

void GameTime::Skip(Tick ticks) {
    if (ticks <= 0) return;
    tick_ += ticks;
    now_ += unitsPerTick_ * ticks;
    lastStep_ = unitsPerTick_;
}

}  // namespace crumb
