#pragma once

#include "engine/Vec.h"

#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class EffectPool;
class ResourceCatalogue;

// The sorting layers of the play scene, back to front. Tiles lie under
// waffles, waffles under pieces, pieces under cages; effects are drawn over
// the whole board. The window backend draws the layers in this order.
inline constexpr const char* kBackgroundLayer = "Background";
inline constexpr const char* kTileLayer = "Tile";
inline constexpr const char* kWaffleLayer = "Waffle";
inline constexpr const char* kItemLayer = "Item";
inline constexpr const char* kCageLayer = "Cage";
inline constexpr const char* kEffectLayer = "Effect";
const std::vector<std::string>& PlaySortingLayers();

// How one catalogue path is drawn. `lifetime` above zero makes it an effect
// that the effect pool takes back after that many seconds. `canvas` entries
// are interface pictures (canvas units), the rest world sprites.
struct BoardPicture {
    std::string path;
    Vec2 size;
    const char* layer = kItemLayer;
    int order = 0;
    float lifetime = 0.0f;
    bool canvas = false;
    bool empty = false;  // an object with nothing to draw (nodes, masks, holes)
};

// Every path the board and the level screen ask the catalogue for, with how
// it is drawn: pieces, tiles and their frame pieces, layers, effects, the
// stripe beams, the loading picture and its tips.
std::vector<BoardPicture> BoardPictures();

// Registers every entry of BoardPictures() and the effects' lifetimes.
void RegisterBoardCatalogue(ResourceCatalogue& resources, EffectPool& effects);

// The names a tile's frame piece can take on one side ("top", "left", ...):
// the side followed by one of three starts and one of three ends.
std::vector<std::string> BorderNames(std::string_view side);

}  // namespace crumb
