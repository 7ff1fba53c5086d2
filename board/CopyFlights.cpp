/*
 * Keeps flying copies in reusable places and works out where each is at a given step. Start takes
 * the place Land freed last, or grows the vector, so references to copies may go stale while place
 * numbers hold. PositionAtStep reads only stored keys and steps, so steps can be asked in any
 * order.
 */
#include "board/CopyFlights.h"

#include "engine/GameTime.h"

namespace crumb {

std::uint32_t CopyFlights::Start(int targetSlot, Vec3 from, const char* copyName, std::string_view sprite,
                                 std::string_view spriteTail, float scale, std::int64_t nextStep) {
    std::uint32_t slot;
    std::uint32_t generation = 1;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        // Counting up tells the new copy from the landed one that had this place.
        generation = copies_[slot].generation + 1;
    } else {
        slot = static_cast<std::uint32_t>(copies_.size());
        copies_.emplace_back();
    }
    FlyingCopy& c = copies_[slot];
    c.name = copyName;
    c.sprite = spriteTail.empty() ? sprite : JoinedPicture(sprite, spriteTail);
    c.scale = scale;
    c.slot = targetSlot;
    c.from = from;
    c.bend = {};
    c.to = {};
    c.speed = 2.0f;  // until launched, as a new copy
    c.generation = generation;
    c.alive = true;
    c.firstStep = c.landStep = nextStep;  // until launched
    return slot;
}

std::string_view CopyFlights::JoinedPicture(std::string_view head, std::string_view tail) {
    // Equal length with matching head and tail means equal text, so a hit builds no string. The
    // deque never moves earlier strings as it grows, which keeps returned views valid.
    for (const std::string& picture : joinedPictures_)
        if (picture.size() == head.size() + tail.size() && picture.starts_with(head) && picture.ends_with(tail))
            return picture;
    return joinedPictures_.emplace_back(std::string(head).append(tail));
}

void CopyFlights::Land(std::uint32_t place) {
    copies_[place].alive = false;
    free_.push_back(place);
}

namespace {
// A curve through three keys at 0, 0.2 and 0.4 with flat ends and a smooth
// middle (its tangent the slope from the first key to the last).
float Curve(float a, float b, float c, float d) {
    const float tangent = (c - a) / 0.4f;
    auto hermite = [](float p0, float m0, float p1, float m1, float t, float h) {
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * h * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * h * m1;
    };
    if (d <= 0.0f) return a;
    if (d >= 0.4f) return c;
    // With keys 0, 1 and 2 the tangent is 5, and d = 0.1 gives 0.5 - 0.125 = 0.375.
    if (d < 0.2f) return hermite(a, 0.0f, b, tangent, d / 0.2f, 0.2f);
    return hermite(b, tangent, c, 0.0f, (d - 0.2f) / 0.2f, 0.2f);
}
}  // namespace

Vec3 FlyingCopy::PositionAtStep(std::int64_t step) const {
    // A larger speed is slower: at 2 the curve's 0.4 takes 0.8 seconds.
    const float d = static_cast<float>(step - firstStep) * kFixedStepSeconds / speed;
    return {Curve(from.x, from.x + bend.x, to.x, d), Curve(from.y, from.y + bend.y, to.y, d), 0.0f};
}

}  // namespace crumb
