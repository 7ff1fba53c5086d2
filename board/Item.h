#pragma once

#include "board/Node.h"
#include "engine/GameTime.h"
#include "engine/Vec.h"
#include "model/ItemRules.h"
#include "model/Kinds.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace crumb {

class Board;
class Node;

// Which movement of a piece an event belongs to; it decides the callbacks.
enum class MotionTag : std::uint8_t { Swap, SwapPartner, SwapBack, Destroy, Drop, Grow, Plain };

// The points of a movement. Nearly every movement is a straight line, whose
// two ends are kept in place; only a slide's longer path takes the heap, and
// that room is reused by the piece's later slides.
class MotionPath {
public:
    void AssignLine(Vec3 from, Vec3 to) {
        line_ = {from, to};
        size_ = kInPlace;
    }
    // Room for `count` points, to be written through the pointer returned.
    Vec3* Resize(std::size_t count) {
        size_ = count;
        if (count <= kInPlace) return line_.data();
        longer_.resize(count);
        return longer_.data();
    }
    std::size_t size() const { return size_; }
    const Vec3* data() const { return size_ <= kInPlace ? line_.data() : longer_.data(); }
    const Vec3& operator[](std::size_t k) const { return data()[k]; }
    const Vec3& front() const { return data()[0]; }
    const Vec3& back() const { return data()[size_ - 1]; }

private:
    static constexpr std::size_t kInPlace = 2;
    std::array<Vec3, kInPlace> line_{};
    std::vector<Vec3> longer_;
    std::size_t size_ = 0;
};

// One movement of a piece: a path of points walked at constant speed by
// distance from `begin` to `end`. The position at any tick is computed from the
// tick, never accumulated.
struct Motion {
    MotionPath points;
    Tick begin = 0;
    Tick end = 0;
    bool active = false;
};

// The values a piece is made with: everything but its heap room and its
// place in the pool. A piece taken again from the pool is set back to them in
// one copy, so they are kept plain.
class ItemValues {
public:
    Board* board = nullptr;
    Node* node = nullptr;
    int color = 0;
    ITEM_TYPE type = ITEM_TYPE::NONE;
    ITEM_TYPE next = ITEM_TYPE::NONE;
    BREAKER_EFFECT effect = BREAKER_EFFECT::NORMAL;
    bool drag = false;
    bool nextSound = true;
    bool destroying = false;
    bool dropping = false;
    bool changing = false;
    Vec3 mousePostion{};
    Vec3 deltaPosition{};
    Vec3 swapDirection{};
    Node* neighborNode = nullptr;
    Item* swapItem = nullptr;

    // Drawing state the level screen reads.
    int sortingOrder = 0;
    bool effectLayer = false;  // drawn on the "Effect" sorting layer
    float scale = 1.0f;        // the scale the running scale movement ends at
    // The hint's shake ("HintAnimation"): a swing about z that dies away, and
    // the turn back to rest when it is stopped early.
    Tick shakeBegin = -1, shakeEnd = -1;
    Tick settleBegin = -1;
    float settleFrom = 0.0f;

    bool alive = false;
    bool obstacle = false;  // made as an obstacle: counted in the board's obstaclesOnBoard_

protected:
    Vec3 rest_{};  // where the piece stands when no movement runs
    // The cell the fall check last found this piece resting in: still, with
    // no slide path, on its cell's spot. Starting a movement or moving the
    // resting spot forgets it, and in any other cell it does not match, so
    // the check need not look again while it holds.
    const Node* settledIn_ = nullptr;
    bool forcedSwap_ = false;
};
static_assert(std::is_trivially_copyable_v<ItemValues>);

// One piece. Pieces live in the board's pool and are reused; a reference that
// must notice that its piece has gone holds an ItemRef.
class Item : public ItemValues {
public:
    std::vector<Vec3> dropPath;

    float RotationAt(Tick tick) const;  // degrees about z

    // Place in the pool, kept for every life of the piece.
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;

    inline Vec3 Position() const;  // at the board's current tick (inline in board/Board.h)
    // A piece at rest, or done moving, stands where it rests; only a running
    // movement needs the walk along its path.
    Vec3 PositionAt(Tick tick) const { return MovingAt(tick) ? PathPositionAt(tick) : rest_; }
    // Whether a movement along a path runs at `tick`, away from where the piece rests.
    bool MovingAt(Tick tick) const { return motion_.active && tick < motion_.end && motion_.points.size() >= 2; }

    bool IsCookie() const { return crumb::IsCookie(type); }
    bool IsCollectible() const { return crumb::IsCollectible(type); }
    bool IsGingerbread() const { return crumb::IsGingerbread(type); }
    bool IsMarshmallow() const { return crumb::IsMarshmallow(type); }
    bool IsChocolate() const { return crumb::IsChocolate(type); }
    bool IsRockCandy() const { return crumb::IsRockCandy(type); }
    bool Destroyable() const { return crumb::Destroyable(type); }
    bool Matchable() const { return crumb::Matchable(type); }
    // A cage holds its piece in place.
    // The type is asked first: it needs no read of the cell.
    bool Movable() const {
        return crumb::Movable(type, false) && !(node && node->cage.type == CAGE_TYPE::CAGE_1);
    }
    ITEM_TYPE OriginCookieType() const;
    // The board notes what a search could see change (inline in board/Board.h).
    inline void SetType(ITEM_TYPE kind);
    inline void SetColor(int value);
    inline void SetDestroying(bool breaking);

    // The piece's own operations; the rules live on the board.
    void Destroy(bool forced);
    void ChangeSpriteAndType(int itemColor);
    void GenerateColor(int except);
    void ChangeToRainbow();
    void ChangeToBombBreaker();
    void ChangeToXBreaker();
    void ChangeToColRowBreaker();
    void SetRandomNextType();
    void ChangeToGingerbread(ITEM_TYPE check);
    void Reset();

private:
    friend class Board;
    friend class Gravity;
    friend class Node;
    friend class PiecePool;
    friend class PieceMotions;
    Vec3 PathPositionAt(Tick tick) const;  // a running movement, between its ends
    // Back to the creation values, keeping the pool place and the paths' room.
    void Renew();
    Motion motion_;
};

// A reference that reads as empty once its piece has left the board.
struct ItemRef {
    Item* item = nullptr;
    std::uint32_t generation = 0;
    ItemRef() = default;
    ItemRef(Item* i) : item(i), generation(i ? i->generation : 0) {}  // NOLINT: implicit on purpose
    Item* Get() const { return item && item->alive && item->generation == generation ? item : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
};

}  // namespace crumb
