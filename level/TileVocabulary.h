#pragma once

#include "model/Kinds.h"

#include <string_view>

namespace crumb {

// What a tile picture means in each layer. A level file names its tiles by
// picture ("../tiles/blue.png" is the tile "blue"); these turn a tile name
// into the value of the layer it is used in. A name a layer does not know
// reads as that layer's NONE, so a waffle tile painted into the cage layer is
// simply no cage.
TILE_TYPE TileTypeByName(std::string_view name);
WAFFLE_TYPE WaffleTypeByName(std::string_view name);
CAGE_TYPE CageTypeByName(std::string_view name);
ITEM_TYPE ItemTypeByName(std::string_view name);

// The tile name of an item type ("blue_row_breaker"); empty for NONE and
// values outside the enumeration.
std::string_view ItemTileName(ITEM_TYPE type);

// A picture path without folders and extensions: "../tiles/light_tile.png"
// gives "light_tile", "a/b.c.png" gives "b".
std::string_view TileNameFromImage(std::string_view imagePath);

}  // namespace crumb
