/*
 * Derives a tween's progress from its timing and the moment asked about alone, keeping no state
 * between calls.
 */
#include "engine/TweenTiming.h"

namespace crumb {

GameUnits TweenTiming::End() const { return start + duration * (plays < 1 ? 1 : plays); }

float TweenTiming::Share(GameUnits now) const {
    if (Finished(now)) {
        const bool endsReversed = loop == LoopType::PingPong && plays % 2 == 0;
        return endsReversed ? 0.0f : 1.0f;
    }
    if (now <= start) return 0.0f;
    const GameUnits elapsed = now - start;
    // Cannot divide by zero: with a zero duration End() equals start, so every moment is either
    // finished or not past the start.
    const GameUnits play = elapsed / duration;
    const float share = static_cast<float>(elapsed % duration) / static_cast<float>(duration);
    const bool reversed = loop == LoopType::PingPong && play % 2 == 1;
    return reversed ? 1.0f - share : share;
}

GameUnits TweenDuration(float seconds) {
    if (!(seconds > 0.0f)) return 0;
    return TicksFor(seconds) * kUnitsPerTick;
}

}  // namespace crumb
