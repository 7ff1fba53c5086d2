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

End EndOf(bool diagonal, bool beside) {
    if (diagonal) return Bevel;
    if (beside) return Straight;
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
    SetBorder({TileNode(node->TopNeighbor()), TileNode(node->BottomNeighbor()), TileNode(node->LeftNeighbor()),
               TileNode(node->RightNeighbor()), TileNode(node->TopLeftNeighbor()), TileNode(node->TopRightNeighbor()),
               TileNode(node->BottomLeftNeighbor()), TileNode(node->BottomRightNeighbor())});
}

// A side open to a cell without a tile gets its piece, the top first, then
// the bottom, the left and the right.
void Tile::SetBorder(const TileSurroundings& around) {
    if (!Playable()) return;
    if (!around.top)
        borders.Add(Piece(Top, EndOf(around.topLeft, around.left), EndOf(around.topRight, around.right)));
    if (!around.bottom)
        borders.Add(Piece(Bottom, EndOf(around.bottomLeft, around.left), EndOf(around.bottomRight, around.right)));
    if (!around.left)
        borders.Add(Piece(Left, EndOf(around.topLeft, around.top), EndOf(around.bottomLeft, around.bottom)));
    if (!around.right)
        borders.Add(Piece(Right, EndOf(around.topRight, around.top), EndOf(around.bottomRight, around.bottom)));
}

}  // namespace crumb
