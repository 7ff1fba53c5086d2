#include "engine/headless/HeadlessRunner.h"

#include <algorithm>

namespace crumb {

void HeadlessRunner::Step() {
    game_.Frame();
    ++frames_;
}

void HeadlessRunner::Advance(Tick limit) {
    if (jump_) {
        const Tick next = std::min(game_.NextWorkTick(), limit);
        const Tick idle = next - tick() - 1;
        if (idle > 0) game_.SkipIdleTicks(idle);
        // The limit itself may be idle: skipping onto it is exact as well.
        if (next == limit && game_.NextWorkTick() > limit) {
            game_.SkipIdleTicks(1);
            return;
        }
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
