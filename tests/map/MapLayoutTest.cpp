/*
 * Checks the geometry and naming behind the level map, with no scene or game running. The layout
 * tests ask a layout built for a given number of levels where levels, tiles and themes fall; the
 * others feed text to the theme-name reader and the word wrapper and compare whole results.
 */
#include "map/MapLayout.h"
#include "map/MapWidgets.h"
#include "ui/TextWrap.h"

#include <gtest/gtest.h>

#include <cmath>

namespace crumb {
namespace {

TEST(MapLayoutTest, LevelsClimbThePathAndNumbersPastTheEndsStayOnTheMap) {
    const MapLayout layout(100);
    EXPECT_EQ(layout.Tiles(), 10);
    for (int level = 1; level < 100; ++level) {
        const Vec2 here = layout.LevelPosition(level);
        const Vec2 next = layout.LevelPosition(level + 1);
        EXPECT_FLOAT_EQ(next.y - here.y, MapLayout::kLevelSpacing) << level;
        EXPECT_FLOAT_EQ(here.x, MapLayout::PathX(here.y)) << "level " << level << " sits on the path";
        EXPECT_LE(std::abs(here.x), MapLayout::kPathSwing + 0.01f);
    }
    EXPECT_GT(layout.LevelPosition(1).y, MapLayout::kGroundHeight);
    EXPECT_LT(layout.LevelPosition(100).y, layout.CapBottom());
    struct Case {
        int asked;
        int placedAs;
    };
    // Numbers below 1 are placed as level 1 and numbers above the count as the last level.
    for (const Case& c : {Case{0, 1}, Case{-5, 1}, Case{101, 100}, Case{999, 100}}) {
        const Vec2 at = layout.LevelPosition(c.asked);
        const Vec2 expected = layout.LevelPosition(c.placedAs);
        EXPECT_EQ(at.y, expected.y) << c.asked;
    }
}

// Each tile's drawing of the path must meet the next one's: the path has one
// whole period per tile.
TEST(MapLayoutTest, ThePathIsTheSameAtTheFootOfEveryTile) {
    const MapLayout layout(100);
    for (int tile = 1; tile < layout.Tiles(); ++tile)
        EXPECT_NEAR(MapLayout::PathX(layout.TileBottom(tile)), MapLayout::PathX(layout.TileBottom(0)), 0.01f) << tile;
}

// Levels count from 1 and tiles from 0, so level 21 and tile 2 both start theme 1. A theme begun
// counts whole: 101 levels need six.
TEST(MapLayoutTest, ThemesChangeEveryTwentyLevels) {
    EXPECT_EQ(MapLayout::ThemeOfLevel(1), 0);
    EXPECT_EQ(MapLayout::ThemeOfLevel(20), 0);
    EXPECT_EQ(MapLayout::ThemeOfLevel(21), 1);
    EXPECT_EQ(MapLayout::ThemeOfLevel(100), 4);
    EXPECT_EQ(MapLayout::ThemeOfTile(1), 0);
    EXPECT_EQ(MapLayout::ThemeOfTile(2), 1);
    EXPECT_EQ(MapLayout(100).Themes(), 5);
    EXPECT_EQ(MapLayout(101).Themes(), 6);
}

TEST(MapLayoutTest, ThemeNamesComeFromTheDesignersFileAndFallBackNameByName) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // Names go by position, as plain strings or as objects with a name. An entry without one, such
    // as the 7, keeps the built-in name of its place, and names past the three asked for are
    // dropped.
    const Case cases[] = {
        {R"(["Sugar Hills", "Toffee Bay"])", {"Sugar Hills", "Toffee Bay", "Gumdrop Gardens"}},
        {R"({"themes": [{"first": 1, "last": 20, "name": "Sugar Hills"}, {"first": 21}, 7]})",
         {"Sugar Hills", "Cocoa Canyon", "Gumdrop Gardens"}},
        {R"(// names per twenty levels
            {"themes": ["A", "B", "C", "D"]})", {"A", "B", "C"}},
        {"not json", {"Biscuit Bay", "Cocoa Canyon", "Gumdrop Gardens"}},
        {R"({"names": ["X"]})", {"Biscuit Bay", "Cocoa Canyon", "Gumdrop Gardens"}},
    };
    for (const Case& c : cases) EXPECT_EQ(MapThemeNamesFromText(c.text, "themes.json", 3), c.names) << c.text;
    EXPECT_EQ(MapThemeNamesFromText("[]", "themes.json", 6).back(), "Biscuit Bay 2");
}

TEST(WrapWordsTest, BreaksAtSpacesWithinTheWidthAndKeepsLongWordsWhole) {
    struct Case {
        const char* text;
        const char* wrapped;
    };
    // The first line up to "breakers" is 29 characters; adding " and" would make 33, past the 30
    // allowed. A word of 34 letters overruns the width rather than being cut.
    for (const Case& c : {Case{"Collect 12 red cookies", "Collect 12 red cookies"},
                          Case{"Make 5 row or column breakers and break 14 cages",
                               "Make 5 row or column breakers\nand break 14 cages"},
                          Case{"a  b", "a b"}, Case{"", ""},
                          Case{"Supercalifragilisticexpialidocious cake", "Supercalifragilisticexpialidocious\ncake"}})
        EXPECT_EQ(WrapWords(c.text, 30), c.wrapped) << c.text;
}

}  // namespace
}  // namespace crumb
