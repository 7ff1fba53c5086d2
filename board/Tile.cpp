#include "board/Tile.h"

#include "board/Board.h"

namespace crumb {

namespace {

enum Side { Top, Bottom, Left, Right };
constexpr int kSides = 4;
// What lies at one end of a side, along the edge: a bevel where the diagonal
// cell has a tile, a straight piece where only the edge neighbour has one,
// else a corner.
enum End { Bevel, Straight, Corner };
constexpr int kEnds = 3;

// How far from the tile's centre a border piece sits.
constexpr float kBorderPosition = 0.55f;

// A side's piece is named after the side, then the end before it, then the
// end after it, and found in the side's folder.
struct SideParts {
    const char* folder;
    const char* side;
    const char* before[kEnds];
    const char* after[kEnds];
    float dx, dy;
};
constexpr SideParts kSideParts[kSides] = {
    {"Prefabs/PlayScene/TileLayer/Top/", "top_", {"left_bevel_", "top_", "left_corner_"},
     {"right_bevel", "top", "right_corner"}, 0.0f, kBorderPosition},
    {"Prefabs/PlayScene/TileLayer/Bottom/", "bottom_", {"left_bevel_", "bottom_", "left_corner_"},
     {"right_bevel", "bottom", "right_corner"}, 0.0f, -kBorderPosition},
    {"Prefabs/PlayScene/TileLayer/Left/", "left_", {"top_bevel_", "left_", "top_corner_"},
     {"bottom_bevel", "left", "bottom_corner"}, -kBorderPosition, 0.0f},
    {"Prefabs/PlayScene/TileLayer/Right/", "right_", {"top_bevel_", "right_", "top_corner_"},
     {"bottom_bevel", "right", "bottom_corner"}, kBorderPosition, 0.0f},
};

End EndOf(const Node* diagonal, const Node* beside) {
    if (Tile::TileNode(diagonal)) return Bevel;
    if (Tile::TileNode(beside)) return Straight;
    return Corner;
}

// Every border piece there is, named on first use.
const TileBorder& Piece(Side side, End before, End after) {
    static const auto pieces = [] {
        std::array<TileBorder, kSides * kEnds * kEnds> all;
        for (int s = 0; s < kSides; ++s)
            for (int b = 0; b < kEnds; ++b)
                for (int a = 0; a < kEnds; ++a) {
                    const SideParts& parts = kSideParts[s];
                    TileBorder& piece = all[static_cast<std::size_t>((s * kEnds + b) * kEnds + a)];
                    piece.name = std::string(parts.side) + parts.before[b] + parts.after[a];
                    piece.resource = parts.folder + piece.name;
                    piece.dx = parts.dx;
                    piece.dy = parts.dy;
                }
        return all;
    }();
    return pieces[static_cast<std::size_t>((side * kEnds + before) * kEnds + after)];
}

}  // namespace

bool Tile::TileNode(const Node* check) {
    return check && (check->tile.type == TILE_TYPE::LIGHT_TILE || check->tile.type == TILE_TYPE::DARD_TILE);
}

void Tile::SetBorder() {
    SetBorderTop();
    SetBorderBottom();
    SetBorderLeft();
    SetBorderRight();
}

void Tile::SetBorderTop() {
    if (!Playable() || TileNode(node->TopNeighbor())) return;
    borders.Add(Piece(Top, EndOf(node->TopLeftNeighbor(), node->LeftNeighbor()),
                      EndOf(node->TopRightNeighbor(), node->RightNeighbor())));
}

void Tile::SetBorderBottom() {
    if (!Playable() || TileNode(node->BottomNeighbor())) return;
    borders.Add(Piece(Bottom, EndOf(node->BottomLeftNeighbor(), node->LeftNeighbor()),
                      EndOf(node->BottomRightNeighbor(), node->RightNeighbor())));
}

void Tile::SetBorderLeft() {
    if (!Playable() || TileNode(node->LeftNeighbor())) return;
    borders.Add(Piece(Left, EndOf(node->TopLeftNeighbor(), node->TopNeighbor()),
                      EndOf(node->BottomLeftNeighbor(), node->BottomNeighbor())));
}

void Tile::SetBorderRight() {
    if (!Playable() || TileNode(node->RightNeighbor())) return;
    borders.Add(Piece(Right, EndOf(node->TopRightNeighbor(), node->TopNeighbor()),
                      EndOf(node->BottomRightNeighbor(), node->BottomNeighbor())));
}

}  // namespace crumb
