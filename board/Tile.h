#pragma once

#include "model/Kinds.h"

#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class Node;

// A cell's background, with the border pieces drawn along its open sides.
struct TileBorder {
    std::string resource;  // catalogue path: side folder + name
    std::string name;
    float dx = 0.0f;       // offset from the tile's centre
    float dy = 0.0f;
};

class Tile {
public:
    TILE_TYPE type = TILE_TYPE::NONE;
    Node* node = nullptr;
    std::vector<TileBorder> borders;

    // True when `check` exists and holds a playable tile (light or dark).
    static bool TileNode(const Node* check);
    void SetBorder();
    void SetBorderTop();
    void SetBorderBottom();
    void SetBorderLeft();
    void SetBorderRight();

private:
    static constexpr float borderPosition = 0.55f;
    bool Playable() const { return type == TILE_TYPE::LIGHT_TILE || type == TILE_TYPE::DARD_TILE; }
    // The border named side + before + after, found in `folder`.
    void AddBorder(std::string_view folder, std::string_view side, std::string_view before, std::string_view after,
                   float dx, float dy);
};

struct Waffle {
    WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
    Node* node = nullptr;
};

struct Cage {
    CAGE_TYPE type = CAGE_TYPE::NONE;
    Node* node = nullptr;
};

}  // namespace crumb
