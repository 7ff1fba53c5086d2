#pragma once

#include "tests/support/LogLines.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace crumb::test {

using LogCapture = crumb::testing::LogLines;

// A small, valid level: 3 columns, 2 rows. Tile ids: 0 light_tile,
// 1 blue, 2 red, 3 waffle_1, 4 cage_1, 5 none_tile, 6 marshmallow; a layer
// entry is the tile id + 1. Tests change what they are about.
//
//   tiles    L L L     items  blue  red   marshmallow
//            # L L            -     blue  red
inline nlohmann::json SmallLevel() {
    return nlohmann::json::parse(R"({
      "width": 3, "height": 2,
      "tilesets": [{"tiles": {
        "0": {"image": "../tiles/light_tile.png"}, "1": {"image": "../tiles/blue.png"},
        "2": {"image": "../tiles/red.png"},        "3": {"image": "../tiles/waffle_1.png"},
        "4": {"image": "../tiles/cage_1.png"},     "5": {"image": "../tiles/none_tile.png"},
        "6": {"image": "../tiles/marshmallow.png"}}}],
      "layers": [
        {"name": "tile_layer",   "data": [1, 1, 1,  6, 1, 1]},
        {"name": "waffle_layer", "data": [0, 4, 0,  0, 0, 0]},
        {"name": "item_layer",   "data": [2, 3, 7,  0, 2, 3]},
        {"name": "cage_layer",   "data": [0, 0, 5,  0, 0, 0]}],
      "properties": {
        "cookies": "1,0,0,0,1,0", "cookies_weight": "10,10,10,10,30,10",
        "moves": "20",
        "target_1": "2,10,1", "target_2": "0", "target_3": "0", "target_4": "0",
        "score_1_star": 500, "score_2_star": "1000", "score_3_star": 1500,
        "cake": 2, "target_text": "Collect blue cookies"}
    })");
}

}  // namespace crumb::test
