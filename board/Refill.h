#pragma once

#include "model/Kinds.h"

#include <vector>

namespace crumb {

// The room for new marshmallows over all the passes of one drop: the pieces
// only move meanwhile, so the count taken when it is first asked changes
// only by the marshmallows the passes bring in.
struct MarshmallowRoom {
    static constexpr int kUnknown = -1;
    int wanted = kUnknown;
    int standing = 0;  // counted up to `wanted`
};

// What one refill pass has learnt so far. It brings in at most one
// marshmallow, and until then only cookies and collectibles; the
// collectibles that may come are counted again after each one that enters.
struct RefillPass {
    explicit RefillPass(MarshmallowRoom& room) : marshmallowRoom(room) {}
    MarshmallowRoom& marshmallowRoom;
    bool marshmallowMade = false;
    bool collectiblesKnown = false;  // RefillScratch::kinds holds the collectibles that may enter
};

// The lists the falls and refills of a drop reuse from one drop to the next.
struct RefillScratch {
    // Per column: the row the fall walk starts from, as nothing lower can
    // need a fall (-1: none in the column does).
    std::vector<int> fallWalkFrom;
    std::vector<int> lowestOpen;  // per column, the lowest open row a refill fills from
    std::vector<ITEM_TYPE> kinds;  // the collectibles the refill may bring in
};

}  // namespace crumb
