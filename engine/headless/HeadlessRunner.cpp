#include "engine/headless/HeadlessRunner.h"

namespace crumb {

void HeadlessRunner::Step() {
    game_.Frame();
    ++frames_;
}

void HeadlessRunner::Advance(Tick limit) {
    if (jump_) {
        // Skipping idle ticks leaves the next working tick where it was, so
        // one question serves the whole jump; the polls it answers on the
        // way are answered for ticks this jump reaches.
        const Tick next = game_.NextWorkTick(limit);
        if (next > limit) {
            // The limit itself is idle: skipping onto it is exact as well.
            game_.SkipIdleTicks(limit - tick());
            return;
        }
        game_.SkipIdleTicks(next - tick() - 1);
    }
    Step();
}

void HeadlessRunner::RunTicks(Tick ticks) {
    const Tick limit = tick() + ticks;
    while (tick() < limit) Advance(limit);
}

void HeadlessRunner::RunFor(double seconds) {
    if (seconds > 0.0) RunTicks(TicksFor(seconds));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    if (condition()) return true;
    const Tick limit = tick() + (maxSeconds > 0.0 ? TicksFor(maxSeconds) : 0);
    while (tick() < limit) {
        Advance(limit);
        if (condition()) return true;
    }
    return false;
}

}  // namespace crumb
