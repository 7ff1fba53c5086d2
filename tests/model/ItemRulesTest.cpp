/*
 * Checks the rules that tell what a piece type may do by running them over the numbers of the
 * piece types and comparing the answers with tables of plain numbers. One table gives the traits
 * and colour of a type by group, another lists the types for which a predicate is true, and a
 * third lines up the cookie and breaker types of a colour. Later tests cover conversions, colour
 * words, lookups by group and numbers that name no piece. The tests share nothing but constant
 * tables, so their order does not matter.
 */
#include "model/ItemRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// The expectations below are written from the game's piece table with plain
// numbers, not from the rule tables, so a slip in either shows up here.

namespace crumb {
namespace {

ITEM_TYPE T(int value) { return static_cast<ITEM_TYPE>(value); }

// Both ends are included: Range(48, 53) gives six values, and a first above last gives an empty
// list.
std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v) values.push_back(v);
    return values;
}

// One group's expected answers. A non-empty colors must be as long as types, because the test
// reads both with the same index and a shorter list would be read past its end.
struct GroupRow {
    std::string name;
    std::vector<int> types;
    bool movable, matchable, destroyable, breaker;
    std::vector<int> colors;  // colour per type in order; empty: 0 for all
};

// One row per group of the piece table.
const std::vector<GroupRow>& TruthTable() {
    // Built on the first call and kept, so the returned reference stays valid. The rows must hold
    // each number from 0 to 73 once; the test below catches both gaps and repeats.
    static const std::vector<GroupRow> rows{
        {"NONE", {0}, true, true, true, false, {}},
        {"COOKIE_RAMDOM", {1}, true, true, true, false, {}},
        {"COOKIE_RAINBOW", {2}, true, false, true, false, {}},
        {"plain cookies", {3, 7, 11, 15, 19, 23}, true, true, true, false, {1, 2, 3, 4, 5, 6}},
        {"column breakers", {4, 8, 12, 16, 20, 24}, true, true, true, true, {1, 2, 3, 4, 5, 6}},
        {"row breakers", {5, 9, 13, 17, 21, 25}, true, true, true, true, {1, 2, 3, 4, 5, 6}},
        {"bomb breakers", {6, 10, 14, 18, 22, 26}, true, true, true, true, {1, 2, 3, 4, 5, 6}},
        {"X breakers", Range(48, 53), true, true, true, true, {1, 2, 3, 4, 5, 6}},
        {"MARSHMALLOW", {27}, true, false, true, false, {}},
        {"GINGERBREAD_RANDOM", {28}, true, true, true, false, {}},
        {"gingerbread men", Range(29, 34), true, true, true, false, {1, 2, 3, 4, 5, 6}},
        {"chocolate", Range(35, 40), false, false, true, false, {}},
        {"ROCK_CANDY_RANDOM", {41}, true, true, true, false, {}},
        {"rock candy", Range(42, 47), false, false, true, false, {1, 2, 3, 4, 5, 6}},
        {"collectibles", Range(54, 73), true, false, false, false, Range(1, 20)},
    };
    return rows;
}

TEST(ItemRules, EveryTypeFollowsItsGroupRow) {
    std::set<int> seen;
    for (const GroupRow& row : TruthTable()) {
        for (std::size_t k = 0; k < row.types.size(); ++k) {
            const int value = row.types[k];
            SCOPED_TRACE(row.name + ", type " + std::to_string(value));
            EXPECT_TRUE(seen.insert(value).second) << "type listed twice";
            const ITEM_TYPE type = T(value);
            EXPECT_EQ(Movable(type, false), row.movable);
            EXPECT_EQ(Matchable(type), row.matchable);
            EXPECT_EQ(Destroyable(type), row.destroyable);
            EXPECT_EQ(IsBreaker(type), row.breaker);
            // Type 49 is at index 1 of the X breaker row, so colour 2 is expected. Chocolate has
            // an empty list, so its types must give 0 although they differ in layers.
            EXPECT_EQ(ColorOf(type), row.colors.empty() ? 0 : row.colors[k]);
        }
    }
    const std::vector<int> all = Range(0, kItemTypeCount - 1);
    EXPECT_EQ(seen, std::set<int>(all.begin(), all.end())) << "every value of the enumeration is in a row";
}

struct PredicateRow {
    std::string name;
    bool (*predicate)(ITEM_TYPE);
    std::vector<int> trueFor;
};

TEST(ItemRules, PredicatesAreTrueExactlyForTheirTypes) {
    const std::vector<PredicateRow> rows{
        {"IsCookie", IsCookie, {3, 7, 11, 15, 19, 23}},
        {"IsCollectible", IsCollectible, Range(54, 73)},
        {"IsGingerbread", IsGingerbread, Range(29, 34)},
        {"IsMarshmallow", IsMarshmallow, {27}},
        {"IsChocolate", IsChocolate, Range(35, 40)},
        {"IsRockCandy", IsRockCandy, Range(42, 47)},
        {"IsRainbow", IsRainbow, {2}},
        {"IsColumnBreaker", IsColumnBreaker, {4, 8, 12, 16, 20, 24}},
        {"IsRowBreaker", IsRowBreaker, {5, 9, 13, 17, 21, 25}},
        {"IsBombBreaker", IsBombBreaker, {6, 10, 14, 18, 22, 26}},
        {"IsXBreaker", IsXBreaker, Range(48, 53)},
        {"InCookieFamily", InCookieFamily, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                            23, 24, 25, 26, 48, 49, 50, 51, 52, 53}},
    };
    // Running over the whole range tests the refusals too: IsColumnBreaker must accept 4 and also
    // refuse its neighbours 3 and 5.
    for (const PredicateRow& row : rows) {
        for (int value = 0; value < kItemTypeCount; ++value) {
            const bool expected = std::find(row.trueFor.begin(), row.trueFor.end(), value) != row.trueFor.end();
            EXPECT_EQ(row.predicate(T(value)), expected) << row.name << " of type " << value;
        }
    }
}

TEST(ItemRules, ACageHoldsEveryPieceInPlace) {
    for (int value = 0; value < kItemTypeCount; ++value) {
        EXPECT_FALSE(Movable(T(value), true)) << value;
        EXPECT_FALSE(Movable(T(value), CAGE_TYPE::CAGE_1)) << value;
    }
    // The same cookie is free again once its cage is gone.
    EXPECT_TRUE(Movable(ITEM_TYPE::COOKIE_3, CAGE_TYPE::NONE));
    EXPECT_FALSE(Movable(ITEM_TYPE::ROCK_CANDY_3, CAGE_TYPE::NONE));
}

// One line per colour: cookie, column, row, bomb and X breaker.
const int kFamilies[6][5] = {
    {3, 4, 5, 6, 48}, {7, 8, 9, 10, 49}, {11, 12, 13, 14, 50},
    {15, 16, 17, 18, 51}, {19, 20, 21, 22, 52}, {23, 24, 25, 26, 53},
};

TEST(ItemRules, ConversionsStayInTheColourFamily) {
    // Each member is converted to the five members of its own row, itself included: from 13, a row
    // breaker, GetCookie gives 11 and GetRowBreaker gives 13 again.
    for (const auto& family : kFamilies) {
        for (int member : family) {
            SCOPED_TRACE("from type " + std::to_string(member));
            EXPECT_EQ(GetCookie(T(member)), T(family[0]));
            EXPECT_EQ(GetColumnBreaker(T(member)), T(family[1]));
            EXPECT_EQ(GetRowBreaker(T(member)), T(family[2]));
            EXPECT_EQ(GetBombBreaker(T(member)), T(family[3]));
            EXPECT_EQ(GetXBreaker(T(member)), T(family[4]));
        }
    }
}

TEST(ItemRules, TypesOutsideTheCookieFamiliesConvertToNothing) {
    // Gingerbread men and rock candy carry a colour but have no family.
    std::vector<int> outside{0, 1, 2, 27, 28, 41};
    for (int v : Range(29, 47)) outside.push_back(v);
    for (int v : Range(54, 73)) outside.push_back(v);
    for (int value : outside) {
        SCOPED_TRACE("type " + std::to_string(value));
        EXPECT_EQ(GetCookie(T(value)), ITEM_TYPE::NONE);
        EXPECT_EQ(GetColumnBreaker(T(value)), ITEM_TYPE::NONE);
        EXPECT_EQ(GetRowBreaker(T(value)), ITEM_TYPE::NONE);
        EXPECT_EQ(GetBombBreaker(T(value)), ITEM_TYPE::NONE);
        EXPECT_EQ(GetXBreaker(T(value)), ITEM_TYPE::NONE);
        // A sideways direction would give a cookie a row breaker, so NONE here comes from the type
        // and not from the direction.
        EXPECT_EQ(GetColRowBreaker(T(value), Vec3{1, 0, 0}), ITEM_TYPE::NONE);
    }
}

TEST(ItemRules, ColRowBreakerFollowsTheSwapDirection) {
    struct Case {
        ITEM_TYPE from;
        Vec3 direction;
        ITEM_TYPE expected;
    };
    // A row breaker needs the size of x to be greater than the size of y. With (-0.96, 0.1), 0.96
    // beats 0.1 and gives a row; with (0.5, 0.5) neither wins, so the result is a column, and the
    // zero vector ends the same way.
    const Case cases[] = {
        {ITEM_TYPE::COOKIE_3, {1, 0, 0}, ITEM_TYPE::COOKIE_3_ROW_BREAKER},
        {ITEM_TYPE::COOKIE_3, {-0.96f, 0.1f, 0}, ITEM_TYPE::COOKIE_3_ROW_BREAKER},
        {ITEM_TYPE::COOKIE_3, {0, -1, 0}, ITEM_TYPE::COOKIE_3_COLUMN_BREAKER},
        {ITEM_TYPE::COOKIE_3, {0.5f, 0.5f, 0}, ITEM_TYPE::COOKIE_3_COLUMN_BREAKER},  // a tie is vertical
        {ITEM_TYPE::COOKIE_3, {-0.5f, 0.5f, 0}, ITEM_TYPE::COOKIE_3_COLUMN_BREAKER},
        {ITEM_TYPE::COOKIE_3, {0, 0, 0}, ITEM_TYPE::COOKIE_3_COLUMN_BREAKER},
        {ITEM_TYPE::COOKIE_5_BOMB_BREAKER, {2, 0, 7}, ITEM_TYPE::COOKIE_5_ROW_BREAKER},  // z plays no part
        {ITEM_TYPE::COOKIE_RAINBOW, {1, 0, 0}, ITEM_TYPE::NONE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetColRowBreaker(c.from, c.direction), c.expected)
            << static_cast<int>(c.from) << " (" << c.direction.x << ", " << c.direction.y << ")";
}

TEST(ItemRules, ColourWordsAndTypesByGroup) {
    const std::string words[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    // Cookies are four numbers apart because their breakers sit between them, so colour 3 gives 4
    // * 3 - 1 = 11. The other groups here run without gaps: colour 3 is gingerbread 31 and X
    // breaker 50.
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(ColorWord(c), words[c - 1]);
        EXPECT_EQ(ColorFromWord(words[c - 1]), c);
        EXPECT_EQ(TypeOf(ItemGroup::COOKIE, c), T(4 * c - 1));
        EXPECT_EQ(TypeOf(ItemGroup::GINGERBREAD, c), T(28 + c));
        EXPECT_EQ(TypeOf(ItemGroup::ROCK_CANDY, c), T(41 + c));
        EXPECT_EQ(TypeOf(ItemGroup::X_BREAKER, c), T(47 + c));
        // Chocolate has no colour, so the number passed here is its layer count, and
        // ChocolateLayers must give it back: 3 makes type 37, and 37 reads as 3.
        EXPECT_EQ(TypeOf(ItemGroup::CHOCOLATE, c), T(34 + c));
        EXPECT_EQ(ChocolateLayers(T(34 + c)), c);
    }
    EXPECT_EQ(TypeOf(ItemGroup::COLLECTIBLE, 12), ITEM_TYPE::COLLECTIBLE_12);
    EXPECT_EQ(TypeOf(ItemGroup::RAINBOW, 0), ITEM_TYPE::COOKIE_RAINBOW);
    EXPECT_EQ(TypeOf(ItemGroup::MARSHMALLOW, 0), ITEM_TYPE::MARSHMALLOW);

    // Outside the ranges: nothing, never a neighbouring value.
    EXPECT_EQ(ColorWord(0), "");
    EXPECT_EQ(ColorWord(7), "");
    EXPECT_EQ(ColorWord(-1), "");
    EXPECT_EQ(ColorFromWord("Blue"), 0);
    EXPECT_EQ(ColorFromWord(""), 0);
    EXPECT_EQ(TypeOf(ItemGroup::COOKIE, 0), ITEM_TYPE::NONE);
    // Plain arithmetic would give 4 * 7 - 1 = 27, the marshmallow, so the number has to be checked
    // against the group's range. Chocolate 7 would likewise land on 41.
    EXPECT_EQ(TypeOf(ItemGroup::COOKIE, 7), ITEM_TYPE::NONE);
    EXPECT_EQ(TypeOf(ItemGroup::COLLECTIBLE, 21), ITEM_TYPE::NONE);
    EXPECT_EQ(TypeOf(ItemGroup::CHOCOLATE, 7), ITEM_TYPE::NONE);
    EXPECT_EQ(TypeOf(ItemGroup::RAINBOW, 1), ITEM_TYPE::NONE);
    EXPECT_EQ(TypeOf(ItemGroup::COOKIE, -3), ITEM_TYPE::NONE);
    EXPECT_EQ(ChocolateLayers(ITEM_TYPE::COOKIE_1), 0);
}

TEST(ItemRules, ValuesOutsideTheEnumerationReadAsNoPiece) {
    // A corrupt level file can carry any number; the rules must not read past their tables.
    for (int value : {-1, 74, 1000, -2147483647}) {
        // -1 and 74 lie just outside the two ends. The last value, one above the smallest int,
        // would make a wildly wrong index if it were used unchecked.
        const ITEM_TYPE type = T(value);
        EXPECT_FALSE(IsItemType(value));
        EXPECT_EQ(GroupOf(type), ItemGroup::NONE);
        EXPECT_EQ(ColorOf(type), 0);
        EXPECT_FALSE(IsBreaker(type));
        EXPECT_EQ(GetCookie(type), ITEM_TYPE::NONE);
        // and answer as an empty cell does
        EXPECT_EQ(Movable(type, false), Movable(ITEM_TYPE::NONE, false));
        // By the truth table NONE is movable, matchable and destroyable, so these answers are true
        // and a caller cannot use them to detect a bad number; IsItemType does that.
        EXPECT_EQ(Matchable(type), Matchable(ITEM_TYPE::NONE));
        EXPECT_EQ(Destroyable(type), Destroyable(ITEM_TYPE::NONE));
        EXPECT_FALSE(InCookieFamily(type));
    }
    EXPECT_TRUE(IsItemType(0));
    EXPECT_TRUE(IsItemType(73));
}

// The rules sit in the board's inner loops; they must stay usable at compile time.
static_assert(GetCookie(ITEM_TYPE::COOKIE_4_BOMB_BREAKER) == ITEM_TYPE::COOKIE_4);
// A failure here stops the build. The conditions must be constant expressions, so a rule that
// loses constexpr fails to compile even if its answers stay right.
static_assert(GetBombBreaker(ITEM_TYPE::COOKIE_6_ROW_BREAKER) == ITEM_TYPE::COOKIE_6_BOMB_BREAKER);
static_assert(!Matchable(ITEM_TYPE::COOKIE_RAINBOW) && Movable(ITEM_TYPE::COOKIE_RAINBOW, false));

}  // namespace
}  // namespace crumb
