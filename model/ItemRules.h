#pragma once

#include "engine/Vec.h"
#include "model/Kinds.h"

#include <array>
#include <cstdint>
#include <string_view>

// What a piece is, what it may do and what it turns into. These questions are
// asked for every cell in every pass of the board, so they are answered from
// one small table built at compile time: each type's entry holds its group,
// number, colour and abilities, the abilities written once per group.

namespace crumb {

inline constexpr int maxColors = 6;
inline constexpr int maxCollectibles = 20;
inline constexpr int maxChocolateLayers = 6;

// The rows of the piece table: every type belongs to exactly one group.
enum class ItemGroup : std::uint8_t {
    NONE,
    RANDOM_COOKIE,
    RAINBOW,
    COOKIE,
    COLUMN_BREAKER,
    ROW_BREAKER,
    BOMB_BREAKER,
    X_BREAKER,
    MARSHMALLOW,
    RANDOM_GINGERBREAD,
    GINGERBREAD,
    CHOCOLATE,
    RANDOM_ROCK_CANDY,
    ROCK_CANDY,
    COLLECTIBLE,
};
inline constexpr int kItemGroupCount = 15;

namespace item_rules_detail {

struct GroupAbilities {
    bool movable;  // the type's part: a cage can still hold the piece
    bool matchable;
    bool destroyable;
    bool breaker;
    bool colored;     // `number` is the piece's colour (a collectible's kind)
    bool cookieKind;  // plain cookie or one of its breakers: converts within its colour
};

// A type's abilities as bits of one byte, so one read of its entry answers
// every question about it.
enum Ability : std::uint8_t {
    kMovable = 1,
    kMatchable = 2,
    kDestroyable = 4,
    kBreaker = 8,
    kCookieKind = 16,
};

struct TypeEntry {
    ItemGroup group = ItemGroup::NONE;
    // Colour 1..6, collectible kind 1..20 or chocolate layers 1..6; 0 for none.
    std::uint8_t number = 0;
    std::uint8_t color = 0;      // `number` where the group is coloured, else 0
    std::uint8_t abilities = 0;  // Ability bits
};

// Indexed by ItemGroup.
inline constexpr std::array<GroupAbilities, kItemGroupCount> kGroups{{
    //  movable matchable destroyable breaker colored cookieKind
    {true, true, true, false, false, false},     // NONE
    {true, true, true, false, false, false},     // RANDOM_COOKIE
    {true, false, true, false, false, false},    // RAINBOW
    {true, true, true, false, true, true},       // COOKIE
    {true, true, true, true, true, true},        // COLUMN_BREAKER
    {true, true, true, true, true, true},        // ROW_BREAKER
    {true, true, true, true, true, true},        // BOMB_BREAKER
    {true, true, true, true, true, true},        // X_BREAKER
    {true, false, true, false, false, false},    // MARSHMALLOW
    {true, true, true, false, false, false},     // RANDOM_GINGERBREAD
    {true, true, true, false, true, false},      // GINGERBREAD
    {false, false, true, false, false, false},   // CHOCOLATE
    {true, true, true, false, false, false},     // RANDOM_ROCK_CANDY
    {false, false, true, false, true, false},    // ROCK_CANDY
    {true, false, false, false, true, false},    // COLLECTIBLE (its kind is its colour)
}};

constexpr std::uint8_t AbilityBits(const GroupAbilities& a) {
    return static_cast<std::uint8_t>((a.movable ? kMovable : 0) | (a.matchable ? kMatchable : 0) |
                                     (a.destroyable ? kDestroyable : 0) | (a.breaker ? kBreaker : 0) |
                                     (a.cookieKind ? kCookieKind : 0));
}

// The numbering follows a pattern (plain cookie of colour c is 4c-1, ...); the
// table spells it out once so no caller has to do arithmetic on enum values.
constexpr std::array<TypeEntry, kItemTypeCount> BuildTypeTable() {
    std::array<TypeEntry, kItemTypeCount> table{};
    auto set = [&table](int type, ItemGroup group, int number) {
        const GroupAbilities& a = kGroups[static_cast<std::size_t>(group)];
        table[static_cast<std::size_t>(type)] = {group, static_cast<std::uint8_t>(number),
                                                 static_cast<std::uint8_t>(a.colored ? number : 0), AbilityBits(a)};
    };
    set(0, ItemGroup::NONE, 0);
    set(1, ItemGroup::RANDOM_COOKIE, 0);
    set(2, ItemGroup::RAINBOW, 0);
    for (int c = 1; c <= maxColors; ++c) {
        set(4 * c - 1, ItemGroup::COOKIE, c);
        set(4 * c, ItemGroup::COLUMN_BREAKER, c);
        set(4 * c + 1, ItemGroup::ROW_BREAKER, c);
        set(4 * c + 2, ItemGroup::BOMB_BREAKER, c);
        set(28 + c, ItemGroup::GINGERBREAD, c);
        set(34 + c, ItemGroup::CHOCOLATE, c);
        set(41 + c, ItemGroup::ROCK_CANDY, c);
        set(47 + c, ItemGroup::X_BREAKER, c);
    }
    set(27, ItemGroup::MARSHMALLOW, 0);
    set(28, ItemGroup::RANDOM_GINGERBREAD, 0);
    set(41, ItemGroup::RANDOM_ROCK_CANDY, 0);
    for (int n = 1; n <= maxCollectibles; ++n) set(53 + n, ItemGroup::COLLECTIBLE, n);
    return table;
}

inline constexpr std::array<TypeEntry, kItemTypeCount> kTypes = BuildTypeTable();

// Inverse of kTypes: [group][number] -> type, NONE where no such type exists.
constexpr std::array<std::array<ITEM_TYPE, maxCollectibles + 1>, kItemGroupCount> BuildInverse() {
    std::array<std::array<ITEM_TYPE, maxCollectibles + 1>, kItemGroupCount> inverse{};
    for (int type = 1; type < kItemTypeCount; ++type) {
        const TypeEntry entry = kTypes[static_cast<std::size_t>(type)];
        inverse[static_cast<std::size_t>(entry.group)][entry.number] = static_cast<ITEM_TYPE>(type);
    }
    return inverse;
}

inline constexpr auto kInverse = BuildInverse();

// Values outside the enumeration (a corrupt level file) read as NONE rather
// than outside the table; the entry of NONE is the table's first.
constexpr TypeEntry Entry(ITEM_TYPE type) {
    const auto index = static_cast<std::uint32_t>(type);
    return index < kItemTypeCount ? kTypes[index] : kTypes[0];
}

constexpr bool Has(ITEM_TYPE type, Ability ability) { return (Entry(type).abilities & ability) != 0; }

constexpr float Magnitude1(float v) { return v < 0.0f ? -v : v; }

}  // namespace item_rules_detail

constexpr bool IsItemType(int value) { return value >= 0 && value < kItemTypeCount; }

constexpr ItemGroup GroupOf(ITEM_TYPE type) { return item_rules_detail::Entry(type).group; }

// The value a piece's `color` takes: 1..6 for cookies, breakers, gingerbread
// men and rock candy; the kind 1..20 for collectibles; 0 for everything else,
// including the random placeholders (their colour is drawn when they are made).
constexpr int ColorOf(ITEM_TYPE type) {
    return item_rules_detail::Entry(type).color;
}

// Layers left on a chocolate block, 0 for any other piece.
constexpr int ChocolateLayers(ITEM_TYPE type) {
    const auto entry = item_rules_detail::Entry(type);
    return entry.group == ItemGroup::CHOCOLATE ? entry.number : 0;
}

// The type of a group with a colour (collectible kind, chocolate layers);
// NONE when the group has no such member. Colourless groups take number 0.
constexpr ITEM_TYPE TypeOf(ItemGroup group, int number) {
    const auto g = static_cast<std::size_t>(group);
    if (g >= item_rules_detail::kInverse.size() || number < 0 || number > maxCollectibles) return ITEM_TYPE::NONE;
    return item_rules_detail::kInverse[g][static_cast<std::size_t>(number)];
}

// The level file and the catalogue name colours by these words.
inline constexpr std::array<std::string_view, maxColors + 1> kColorWords{
    "", "blue", "green", "orange", "purple", "red", "yellow"};

constexpr std::string_view ColorWord(int color) {
    return color >= 1 && color <= maxColors ? kColorWords[static_cast<std::size_t>(color)] : std::string_view{};
}

// 1..6 for a colour word, 0 for anything else.
constexpr int ColorFromWord(std::string_view word) {
    for (int c = 1; c <= maxColors; ++c)
        if (kColorWords[static_cast<std::size_t>(c)] == word) return c;
    return 0;
}

constexpr bool IsCookie(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::COOKIE; }
constexpr bool IsCollectible(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::COLLECTIBLE; }
constexpr bool IsGingerbread(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::GINGERBREAD; }
constexpr bool IsMarshmallow(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::MARSHMALLOW; }
constexpr bool IsChocolate(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::CHOCOLATE; }
constexpr bool IsRockCandy(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::ROCK_CANDY; }
constexpr bool IsRainbow(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::RAINBOW; }

constexpr bool IsBombBreaker(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::BOMB_BREAKER; }
constexpr bool IsXBreaker(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::X_BREAKER; }
constexpr bool IsColumnBreaker(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::COLUMN_BREAKER; }
constexpr bool IsRowBreaker(ITEM_TYPE type) { return GroupOf(type) == ItemGroup::ROW_BREAKER; }
constexpr bool IsBreaker(ITEM_TYPE type) { return item_rules_detail::Has(type, item_rules_detail::kBreaker); }

constexpr bool Destroyable(ITEM_TYPE type) { return item_rules_detail::Has(type, item_rules_detail::kDestroyable); }
constexpr bool Matchable(ITEM_TYPE type) { return item_rules_detail::Has(type, item_rules_detail::kMatchable); }

// A cage holds any piece in place; chocolate and rock candy never move.
constexpr bool Movable(ITEM_TYPE type, bool caged) { return !caged && item_rules_detail::Has(type, item_rules_detail::kMovable); }
constexpr bool Movable(ITEM_TYPE type, CAGE_TYPE cage) { return Movable(type, cage == CAGE_TYPE::CAGE_1); }

// True for a plain cookie and its four breakers: the types that convert
// within their colour.
constexpr bool InCookieFamily(ITEM_TYPE type) { return item_rules_detail::Has(type, item_rules_detail::kCookieKind); }

// The member of `group` in the colour family of `type`; NONE outside the family.
constexpr ITEM_TYPE InFamily(ITEM_TYPE type, ItemGroup group) {
    return InCookieFamily(type) ? TypeOf(group, ColorOf(type)) : ITEM_TYPE::NONE;
}

constexpr ITEM_TYPE GetCookie(ITEM_TYPE type) { return InFamily(type, ItemGroup::COOKIE); }
constexpr ITEM_TYPE GetBombBreaker(ITEM_TYPE type) { return InFamily(type, ItemGroup::BOMB_BREAKER); }
constexpr ITEM_TYPE GetXBreaker(ITEM_TYPE type) { return InFamily(type, ItemGroup::X_BREAKER); }
constexpr ITEM_TYPE GetColumnBreaker(ITEM_TYPE type) { return InFamily(type, ItemGroup::COLUMN_BREAKER); }
constexpr ITEM_TYPE GetRowBreaker(ITEM_TYPE type) { return InFamily(type, ItemGroup::ROW_BREAKER); }

// A line made by a sideways swap leaves a row breaker, otherwise a column
// breaker; a tie (a diagonal offset) counts as vertical.
constexpr ITEM_TYPE GetColRowBreaker(ITEM_TYPE type, Vec3 direction) {
    using item_rules_detail::Magnitude1;
    return Magnitude1(direction.x) > Magnitude1(direction.y) ? GetRowBreaker(type) : GetColumnBreaker(type);
}

}  // namespace crumb
