#pragma once

#include "engine/Vec.h"

#include <string>
#include <vector>

namespace crumb {

// Where things lie on the map's scrolled content, in canvas units with y up
// from the content's bottom edge: a ground strip with the start, then one
// scenery tile per ten levels, then a cap over the last level. The path winds
// up the tiles as a sine of one period per tile, so every tile's drawing of
// it meets the next one's and the level buttons sit on it.
class MapLayout {
public:
    static constexpr float kWidth = 720.0f;
    static constexpr float kGroundHeight = 300.0f;
    static constexpr float kTileHeight = 1500.0f;
    static constexpr float kCapHeight = 500.0f;
    static constexpr float kLevelSpacing = 150.0f;
    static constexpr float kPathSwing = 210.0f;
    static constexpr int kLevelsPerTile = 10;
    static constexpr int kLevelsPerTheme = 20;

    explicit MapLayout(int levels);

    int levels() const { return levels_; }
    int Tiles() const;
    float ContentHeight() const;
    // The bottom edge of scenery tile `tile` (from 0).
    float TileBottom(int tile) const;
    float CapBottom() const;

    // The centre of level `level`'s button; levels outside 1..levels() are
    // placed at the nearest end, so no caller indexes past the map.
    Vec2 LevelPosition(int level) const;
    // The path's x at content height `y`.
    static float PathX(float y);

    // The scenery theme of a level or a tile, from 0; themes change every
    // twenty levels and repeat after the last drawn one.
    static int ThemeOfLevel(int level);
    static int ThemeOfTile(int tile);
    int Themes() const;

private:
    int levels_;
};

// The drawn themes, in map order: their picture names ("meadow", ...).
const std::vector<std::string>& MapThemeKeys();

// The names shown on the sign at the start of each theme: read from
// "Levels/themes.json" when the level designers ship one (a list of names, or
// {"themes": [...]} whose entries are names or objects with a "name"), else
// the map's own. Always `count` names; a short or unreadable file is filled
// from the map's own names and logged.
std::vector<std::string> MapThemeNames(int count);
// The same from a document's text, for tests; `source` names it in the log.
std::vector<std::string> MapThemeNamesFromText(const std::string& text, const std::string& source, int count);

}  // namespace crumb
