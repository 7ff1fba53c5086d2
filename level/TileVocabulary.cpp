/*
 * Translates between tile names and the enum values of the four layers. Items go through one table
 * of names indexed by ITEM_TYPE value, and a hash map derived from that table answers the opposite
 * question, so the two directions cannot disagree. Both are built on first use and then kept. The
 * small tile, waffle and cage vocabularies are plain comparisons.
 */
#include "level/TileVocabulary.h"

#include <array>
#include <string>
#include <unordered_map>

namespace crumb {
namespace {

// The order fixes the numbering: colour c, counted from 1, is the word at c - 1, so reordering the
// words would rename item values.
constexpr std::array<std::string_view, 6> kColourWords{"blue", "green", "orange", "purple", "red", "yellow"};

// Index = ITEM_TYPE value. Built from the regular numbering of the kinds so
// that a new colour family cannot be half added.
std::array<std::string, kItemTypeCount> BuildItemNames() {
    std::array<std::string, kItemTypeCount> names{};
    names[1] = "random_item";
    names[2] = "rainbow";
    names[27] = "marshmallow";
    names[28] = "generic_gingerbread";
    names[41] = "generic_rock_candy";
    // Each colour owns four consecutive values from 4c - 1, then one slot in each later family.
    // For green, c = 2: 7 to 10 are the cookie and its breakers, 30 the gingerbread, 43 the rock
    // candy, 49 the x breaker.
    for (int c = 1; c <= 6; ++c) {
        const std::string word{kColourWords[c - 1]};
        names[4 * c - 1] = word;
        names[4 * c] = word + "_column_breaker";
        names[4 * c + 1] = word + "_row_breaker";
        names[4 * c + 2] = word + "_bomb_breaker";
        names[28 + c] = word + "_gingerbread";
        names[34 + c] = "chocolate_" + std::to_string(c);
        names[41 + c] = word + "_rock_candy";
        names[47 + c] = word + "_x_breaker";
    }
    for (int n = 1; n <= 20; ++n) names[53 + n] = "collectible_" + std::to_string(n);
    return names;
}

const std::array<std::string, kItemTypeCount>& ItemNames() {
    static const auto names = BuildItemNames();
    return names;
}

const std::unordered_map<std::string_view, ITEM_TYPE>& ItemsByName() {
    static const auto byName = [] {
        std::unordered_map<std::string_view, ITEM_TYPE> map;
        const auto& names = ItemNames();
        // The keys are views into the strings of ItemNames(), which must therefore stay unmoved
        // and unchanged. Value 0 is left out, since a failed lookup already gives NONE.
        for (int value = 1; value < kItemTypeCount; ++value) map.emplace(names[value], static_cast<ITEM_TYPE>(value));
        return map;
    }();
    return byName;
}

}  // namespace

TILE_TYPE TileTypeByName(std::string_view name) {
    if (name == "pass_through_tile") return TILE_TYPE::PASS_THROUGH;
    if (name == "light_tile") return TILE_TYPE::LIGHT_TILE;
    if (name == "dark_tile") return TILE_TYPE::DARD_TILE;
    return TILE_TYPE::NONE;  // "none_tile" and anything else
}

WAFFLE_TYPE WaffleTypeByName(std::string_view name) {
    if (name == "waffle_1") return WAFFLE_TYPE::WAFFLE_1;
    if (name == "waffle_2") return WAFFLE_TYPE::WAFFLE_2;
    if (name == "waffle_3") return WAFFLE_TYPE::WAFFLE_3;
    return WAFFLE_TYPE::NONE;
}

CAGE_TYPE CageTypeByName(std::string_view name) {
    return name == "cage_1" ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE;
}

ITEM_TYPE ItemTypeByName(std::string_view name) {
    const auto& byName = ItemsByName();
    const auto found = byName.find(name);
    return found == byName.end() ? ITEM_TYPE::NONE : found->second;
}

std::string_view ItemTileName(ITEM_TYPE type) {
    const auto value = static_cast<int>(type);
    if (value <= 0 || value >= kItemTypeCount) return {};
    return ItemNames()[value];
}

std::string_view TileNameFromImage(std::string_view imagePath) {
    // Folders go first: the dots of a leading "../" would otherwise be taken for the start of the
    // extension.
    if (const auto slash = imagePath.rfind('/'); slash != std::string_view::npos) imagePath.remove_prefix(slash + 1);
    if (const auto dot = imagePath.find('.'); dot != std::string_view::npos) imagePath = imagePath.substr(0, dot);
    return imagePath;
}

}  // namespace crumb
