/*
 * Holds two separate generators, each seeded from the system on first use, and the redraw loop
 * that keeps WholeDraw even.
 */
#include "engine/Random.h"

namespace crumb {

std::uint64_t WholeDraw::DrawAgain(Random& random) const {
    std::uint64_t draw = 0;
    do draw = random.Engine()();
    while (draw >= limit_);
    return draw;
}

Random& GameRandom() {
    static Random random;
    return random;
}

Random& CosmeticRandom() {
    static Random random;
    return random;
}

}  // namespace crumb
