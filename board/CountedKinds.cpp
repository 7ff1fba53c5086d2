/*
 * Gathers the level's four target slots into bit masks, kinds before groups because each group's
 * bit is read from the kinds.
 */
#include "board/CountedKinds.h"

namespace crumb {

void CountedKinds::Learn() {
    for (int slot = 1; slot <= 4; ++slot) kinds_ |= 1u << (static_cast<unsigned>(level_.Target(slot).type) & 31u);
    for (int g = 0; g < kItemGroupCount; ++g)
        if (const TARGET_TYPE kind = CountedPiece(static_cast<ItemGroup>(g)).target; kind != TARGET_TYPE::NONE)
            groups_ |= ((kinds_ >> static_cast<unsigned>(kind)) & 1u) << g;
    known_ = true;
}

}  // namespace crumb
