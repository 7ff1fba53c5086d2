#include "engine/GameTime.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace crumb {

Tick TicksFor(double seconds) {
    if (!(seconds > 0.0)) return 1;  // also NaN
    constexpr double kLongest = 1e12;  // far beyond any real wait, keeps the cast defined
    const double ticks = std::min(seconds, kLongest) * kTicksPerSecond - 1e-4;
    // Rounded up by hand: the whole part, plus one for any fraction left.
    Tick whole = static_cast<Tick>(ticks);
    if (static_cast<double>(whole) < ticks) ++whole;
    return std::max<Tick>(1, whole);
}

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
