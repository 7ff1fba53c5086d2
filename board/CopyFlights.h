#pragma once

#include "engine/Vec.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// A copy of a counted piece flying to its target icon.
struct FlyingCopy {
    const char* name = "";    // "Flying Cookie", ...
    std::string_view sprite;  // catalogue path, empty when none; lives as long as the board
    float scale = 1.0f;
    int slot = 0;
    Vec3 from{};
    Vec3 bend{};  // the random offset of the curve's middle key
    Vec3 to{};
    std::int64_t firstStep = 0;  // the fixed step the flight starts at
    std::int64_t landStep = 0;
    float speed = 2.0f;
    bool alive = false;
    std::uint32_t generation = 1;
    Vec3 PositionAtStep(std::int64_t step) const;
};

// The copies in flight, in places reused once a copy has landed, and the
// pictures put together for them.
class CopyFlights {
public:
    // A new copy for target `targetSlot` (1..4), flying from `from`, not yet
    // launched: it starts at fixed step `nextStep`. Its name and `sprite` are
    // fixed strings that outlive the flights; a picture with a tail (a
    // collectible's number) is put together, once per board. Returns its place.
    std::uint32_t Start(int targetSlot, Vec3 from, const char* copyName, std::string_view sprite,
                        std::string_view spriteTail, float scale, std::int64_t nextStep);
    FlyingCopy& At(std::uint32_t place) { return copies_[place]; }
    // The copy has landed: its place is free again.
    void Land(std::uint32_t place);
    const std::vector<FlyingCopy>& All() const { return copies_; }

private:
    // The picture `head` + `tail`, made once and kept in place.
    std::string_view JoinedPicture(std::string_view head, std::string_view tail);
    std::vector<FlyingCopy> copies_;
    std::vector<std::uint32_t> free_;
    std::deque<std::string> joinedPictures_;
};

}  // namespace crumb
