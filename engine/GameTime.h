#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace crumb {

// Simulation frames since the game started. The simulation advances one tick
// per frame at a fixed rate whatever the display does.
using Tick = std::int64_t;
inline constexpr int kTicksPerSecond = 60;
inline constexpr Tick kNeverTick = std::numeric_limits<Tick>::max();

// Game time is counted in millionths of a tick. At time scale 1 a tick is a
// whole number of units and so is the 0.02 s fixed step (1.2 ticks), so sums
// of waits never drift the way sums of floating-point seconds do.
using GameUnits = std::int64_t;
inline constexpr GameUnits kUnitsPerTick = 1'000'000;
inline constexpr GameUnits kUnitsPerSecond = kUnitsPerTick * kTicksPerSecond;
inline constexpr GameUnits kUnitsPerFixedStep = kUnitsPerSecond / 50;
inline constexpr float kFixedStepSeconds = 0.02f;

// Ticks a wait of `seconds` lasts: at least one, and the small tolerance keeps
// 0.1 s at six ticks although 0.1f * 60 is a hair above 6. Inline: every wait
// and every movement asks.
inline Tick TicksFor(double seconds) {
    if (!(seconds > 0.0)) return 1;  // also NaN
    constexpr double kLongest = 1e12;  // far beyond any real wait, keeps the cast defined
    const double ticks = std::min(seconds, kLongest) * kTicksPerSecond - 1e-4;
    // Rounded up by hand: the whole part, plus one for any fraction left.
    Tick whole = static_cast<Tick>(ticks);
    if (static_cast<double>(whole) < ticks) ++whole;
    return std::max<Tick>(1, whole);
}

// The game's clock: the tick, the scaled game time and the frame's delta.
class GameTime {
public:
    Tick tick() const { return tick_; }
    GameUnits now() const { return now_; }
    double time() const { return static_cast<double>(now_) / kUnitsPerSecond; }
    // Seconds of game time the current frame moved (0 while paused).
    float deltaTime() const { return static_cast<float>(static_cast<double>(lastStep_) / kUnitsPerSecond); }
    // Unscaled length of one frame.
    static constexpr float kTickSeconds = 1.0f / kTicksPerSecond;

    float timeScale() const { return timeScale_; }
    // 0 pauses game time (timed waits, fixed steps); frames still run.
    void SetTimeScale(float scale);
    GameUnits unitsPerTick() const { return unitsPerTick_; }

    // Moves one tick forward.
    void Advance() {
        ++tick_;
        now_ += unitsPerTick_;
        lastStep_ = unitsPerTick_;
    }
    // Moves `ticks` ticks forward at once, ending exactly where as many
    // Advance() calls would, including deltaTime.
    void Skip(Tick ticks) {
        if (ticks <= 0) return;
        tick_ += ticks;
        now_ += unitsPerTick_ * ticks;
        lastStep_ = unitsPerTick_;
    }

    // The first tick after the current one at which now() >= due;
    // kNeverTick while game time is paused.
    Tick TickWhen(GameUnits due) const {
        if (due <= now_) return tick_ + 1;
        if (unitsPerTick_ == 0) return kNeverTick;
        return tick_ + (due - now_ + unitsPerTick_ - 1) / unitsPerTick_;
    }

    // Game time at a tick to come, as Advance() and Skip() will reach it.
    GameUnits NowAt(Tick tick) const { return now_ + (tick - tick_) * unitsPerTick_; }

private:
    Tick tick_ = 0;
    GameUnits now_ = 0;
    GameUnits lastStep_ = 0;
    GameUnits unitsPerTick_ = kUnitsPerTick;
    float timeScale_ = 1.0f;
};

}  // namespace crumb
