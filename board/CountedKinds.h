#pragma once

#include "board/BoardLevel.h"
#include "model/ItemRules.h"
#include "model/Kinds.h"

#include <cstdint>

namespace crumb {

// What a target counts a breaking piece of a group as, and the copy that
// flies to the target for it. Cookies are counted by colour, and their
// copy's picture is the colour's; the groups no target counts have none.
struct CountedAs {
    TARGET_TYPE target = TARGET_TYPE::NONE;
    const char* copyName = "";
    const char* sprite = "";
};
constexpr CountedAs CountedPiece(ItemGroup group) {
    switch (group) {
    case ItemGroup::COOKIE: return {TARGET_TYPE::COOKIE, "Flying Cookie", ""};
    case ItemGroup::GINGERBREAD:
        return {TARGET_TYPE::GINGERBREAD, "Flying Gingerbread", "Prefabs/Items/gingerbread_generic"};
    case ItemGroup::MARSHMALLOW: return {TARGET_TYPE::MARSHMALLOW, "Flying Marshmallow", "Prefabs/Items/marshmallow"};
    case ItemGroup::CHOCOLATE: return {TARGET_TYPE::CHOCOLATE, "Flying Chocolate", "Prefabs/Items/chocolate_1"};
    case ItemGroup::COLUMN_BREAKER:
    case ItemGroup::ROW_BREAKER:
        return {TARGET_TYPE::COLUMN_ROW_BREAKER, "Flying Column Row Breaker", "Prefabs/Items/column_row_breaker"};
    case ItemGroup::BOMB_BREAKER:
        return {TARGET_TYPE::BOMB_BREAKER, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker"};
    case ItemGroup::X_BREAKER: return {TARGET_TYPE::X_BREAKER, "Flying X Breaker", "Prefabs/Items/generic_x_breaker"};
    case ItemGroup::RAINBOW: return {TARGET_TYPE::RAINBOW, "Flying Rainbow", "Prefabs/Cookies/rainbow"};
    case ItemGroup::ROCK_CANDY:
        return {TARGET_TYPE::ROCK_CANDY, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic"};
    default: return {};
    }
}

// Whether any slot of the level counts targets of a kind, or breaking pieces
// of a group, at all. Most breaking pieces are of a kind no slot counts; the
// level's slots never change, so their kinds are gathered once, on first use.
class CountedKinds {
public:
    explicit CountedKinds(const BoardLevel& level) : level_(level) {}
    bool Counts(TARGET_TYPE kind) {
        if (!known_) Learn();
        return (kinds_ >> (static_cast<unsigned>(kind) & 31u)) & 1u;
    }
    bool Counts(ItemGroup group) {
        if (!known_) Learn();
        return (groups_ >> static_cast<unsigned>(group)) & 1u;
    }

private:
    void Learn();
    const BoardLevel& level_;
    std::uint32_t kinds_ = 0;   // bit t: a slot of TARGET_TYPE t
    std::uint32_t groups_ = 0;  // bit g: a slot counts breaking pieces of ItemGroup g
    bool known_ = false;
};

}  // namespace crumb
