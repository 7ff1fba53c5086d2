#include "board/Tile.h"

#include "board/Board.h"

namespace crumb {

namespace {
// Each side's name comes from three parts: the side, then what lies before it
// along the edge, then what lies after it (a bevel where the diagonal cell has a
// tile, a straight piece where only the edge neighbour has one, else a corner).
const char* Part(const Node* diagonal, const Node* beside, const char* bevel, const char* straight,
                 const char* corner) {
    if (Tile::TileNode(diagonal)) return bevel;
    if (Tile::TileNode(beside)) return straight;
    return corner;
}
}  // namespace

bool Tile::TileNode(const Node* check) {
    return check && (check->tile.type == TILE_TYPE::LIGHT_TILE || check->tile.type == TILE_TYPE::DARD_TILE);
}

void Tile::AddBorder(std::string_view folder, std::string_view side, std::string_view before,
                     std::string_view after, float dx, float dy) {
    // Every board build names its borders: each string is allocated once.
    std::string name;
    name.reserve(side.size() + before.size() + after.size());
    name.append(side).append(before).append(after);
    std::string resource;
    resource.reserve(folder.size() + name.size());
    resource.append(folder).append(name);
    borders.push_back(TileBorder{std::move(resource), std::move(name), dx, dy});
}

void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}

void Tile::SetBorderTop() {
    if (!Playable() || TileNode(node->TopNeighbor())) return;
    AddBorder("Prefabs/PlayScene/TileLayer/Top/",
              "top_", Part(node->TopLeftNeighbor(), node->LeftNeighbor(), "left_bevel_", "top_", "left_corner_"),
              Part(node->TopRightNeighbor(), node->RightNeighbor(), "right_bevel", "top", "right_corner"),
              0.0f, borderPosition);
}

void Tile::SetBorderBottom() {
    if (!Playable() || TileNode(node->BottomNeighbor())) return;
    AddBorder("Prefabs/PlayScene/TileLayer/Bottom/",
              "bottom_",
              Part(node->BottomLeftNeighbor(), node->LeftNeighbor(), "left_bevel_", "bottom_", "left_corner_"),
              Part(node->BottomRightNeighbor(), node->RightNeighbor(), "right_bevel", "bottom", "right_corner"),
              0.0f, -borderPosition);
}

void Tile::SetBorderLeft() {
    if (!Playable() || TileNode(node->LeftNeighbor())) return;
    AddBorder("Prefabs/PlayScene/TileLayer/Left/",
              "left_", Part(node->TopLeftNeighbor(), node->TopNeighbor(), "top_bevel_", "left_", "top_corner_"),
              Part(node->BottomLeftNeighbor(), node->BottomNeighbor(), "bottom_bevel", "left", "bottom_corner"),
              -borderPosition, 0.0f);
}

void Tile::SetBorderRight() {
    if (!Playable() || TileNode(node->RightNeighbor())) return;
    AddBorder("Prefabs/PlayScene/TileLayer/Right/",
              "right_", Part(node->TopRightNeighbor(), node->TopNeighbor(), "top_bevel_", "right_", "top_corner_"),
              Part(node->BottomRightNeighbor(), node->BottomNeighbor(), "bottom_bevel", "right", "bottom_corner"),
              borderPosition, 0.0f);
}

}  // namespace crumb
