#include "engine/Random.h"

namespace crumb {

Random& GameRandom() {
    static Random random;
    return random;
}

}  // namespace crumb
