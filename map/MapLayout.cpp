/*
 * Computes where tiles, level buttons and the path lie on the scrolled map, and supplies the theme
 * keys and sign names. The geometry derives from the level count and the constants of MapLayout,
 * so buttons, scenery and scroll height agree as long as callers ask here. Theme names come from
 * an optional JSON asset, and gaps in it are filled by DefaultName.
 */
#include "map/MapLayout.h"

#include "engine/Log.h"
#include "engine/TextAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace crumb {
namespace {

const std::vector<std::string>& DefaultNames() {
    static const std::vector<std::string> names{"Biscuit Bay", "Cocoa Canyon", "Gumdrop Gardens", "Gingerbread Town",
                                                "Rock Candy Peaks"};
    return names;
}

// Past the last name the list starts over with a number: index 7 of five names gives "Gumdrop
// Gardens 2".
std::string DefaultName(int index) {
    const auto& names = DefaultNames();
    const int n = static_cast<int>(names.size());
    const std::string& name = names[static_cast<std::size_t>(index % n)];
    return index < n ? name : name + " " + std::to_string(index / n + 1);
}

// A name the sign can hold: plain text, not too long.
bool UsableName(const nlohmann::json& value) {
    // The limit counts bytes, so letters that take several bytes in UTF-8 use it up faster.
    return value.is_string() && !value.get<std::string>().empty() && value.get<std::string>().size() <= 40;
}

}  // namespace

// At least one level is kept, so the clamp in LevelPosition has a valid range and there is at
// least one tile.
MapLayout::MapLayout(int levels) : levels_(std::max(levels, 1)) {}

// Rounds up, so a part-filled tile counts: 100 levels need 10 tiles, 101 need 11.
int MapLayout::Tiles() const { return (levels_ + kLevelsPerTile - 1) / kLevelsPerTile; }

float MapLayout::TileBottom(int tile) const { return kGroundHeight + kTileHeight * static_cast<float>(tile); }

float MapLayout::CapBottom() const { return TileBottom(Tiles()); }

// For 100 levels the cap starts at 300 + 10 * 1500 = 15300 and the content is 15800 high.
float MapLayout::ContentHeight() const { return CapBottom() + kCapHeight; }

float MapLayout::PathX(float y) {
    // The phase is 0 at level 1 (y = 375) and grows by 0.1 per level, so level 3 lies at about x =
    // 200 and level 11 is back at 0.
    const float phase = (y - kGroundHeight - kLevelSpacing * 0.5f) / kTileHeight;
    return kPathSwing * std::sin(2.0f * std::numbers::pi_v<float> * phase);
}

Vec2 MapLayout::LevelPosition(int level) const {
    const int n = std::clamp(level, 1, levels_);
    const float y = kGroundHeight + kLevelSpacing * 0.5f + kLevelSpacing * static_cast<float>(n - 1);
    return {PathX(y), y};
}

int MapLayout::ThemeOfLevel(int level) { return std::max(level - 1, 0) / kLevelsPerTheme; }

// Multiplies before dividing, so tiles 2 and 3 both give theme 1.
int MapLayout::ThemeOfTile(int tile) { return std::max(tile, 0) * kLevelsPerTile / kLevelsPerTheme; }

int MapLayout::Themes() const { return ThemeOfLevel(levels_) + 1; }

const std::vector<std::string>& MapThemeKeys() {
    static const std::vector<std::string> keys{"shore", "canyon", "meadow", "town", "peaks"};
    return keys;
}

std::vector<std::string> MapThemeNamesFromText(const std::string& text, const std::string& source, int count) {
    std::vector<std::string> names;
    // Exceptions are off and comments are allowed; broken text gives a discarded value, which is
    // neither array nor object and so ends in the warning below.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false, true);
    const nlohmann::json* list = nullptr;
    if (document.is_array()) list = &document;
    else if (document.is_object() && document.contains("themes") && document["themes"].is_array()) list = &document["themes"];
    if (!list) Log().warn("{}: not a list of theme names; the map's own names are used", source);
    // Each pass adds exactly one name, usable or default, so the index of a name stays the index
    // of its theme. Entries beyond `count` are ignored.
    for (int k = 0; list && k < count && k < static_cast<int>(list->size()); ++k) {
        const nlohmann::json& entry = (*list)[static_cast<std::size_t>(k)];
        const nlohmann::json* name = &entry;
        if (entry.is_object() && entry.contains("name")) name = &entry["name"];
        if (UsableName(*name)) {
            names.push_back(name->get<std::string>());
        } else {
            Log().warn("{}: theme {} has no usable name; the map's own is used", source, k + 1);
            names.push_back(DefaultName(k));
        }
    }
    if (list && static_cast<int>(names.size()) < count)
        Log().info("{} names {} of the map's {} themes; the rest keep the map's own names", source, names.size(), count);
    // Starts at the first theme without a name, so the filled-in names keep the numbers they would
    // have without a file.
    for (int k = static_cast<int>(names.size()); k < count; ++k) names.push_back(DefaultName(k));
    return names;
}

std::vector<std::string> MapThemeNames(int count) {
    const auto text = LoadTextAsset("Levels/themes");
    if (!text) {
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k) names.push_back(DefaultName(k));
        return names;
    }
    return MapThemeNamesFromText(*text, "Levels/themes.json", count);
}

}  // namespace crumb
