#pragma once

#include "model/Kinds.h"

#include <array>
#include <cstddef>
#include <string>

namespace crumb {

class Node;

// A cell's background, with the border pieces drawn along its open sides.
struct TileBorder {
    std::string resource;  // catalogue path: side folder + name
    std::string name;
    float dx = 0.0f;       // offset from the tile's centre
    float dy = 0.0f;
};

// The border pieces of one tile, at most one a side. Every piece a side can
// have is named once for the whole game; a tile only points at its own, so
// laying out a board builds no strings.
class TileBorders {
public:
    class Iterator {
    public:
        using value_type = TileBorder;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const TileBorder* const* at) : at_(at) {}
        const TileBorder& operator*() const { return **at_; }
        const TileBorder* operator->() const { return *at_; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        const TileBorder* const* at_ = nullptr;
    };

    void Add(const TileBorder& piece) {
        if (count_ < pieces_.size()) pieces_[count_++] = &piece;
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const TileBorder& operator[](std::size_t k) const { return *pieces_[k]; }
    Iterator begin() const { return Iterator(pieces_.data()); }
    Iterator end() const { return Iterator(pieces_.data() + count_); }

private:
    std::array<const TileBorder*, 4> pieces_{};
    std::size_t count_ = 0;
};

// Which of the eight cells around a tile hold a playable tile.
struct TileSurroundings {
    bool top = false, bottom = false, left = false, right = false;
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
};

class Tile {
public:
    TILE_TYPE type = TILE_TYPE::NONE;
    Node* node = nullptr;
    TileBorders borders;

    // True when `check` exists and holds a playable tile (light or dark).
    static bool TileNode(const Node* check);
    // The border pieces along the open sides, from the node's neighbours.
    void SetBorder();
    // The same from what is known around the tile: a board lays out all its
    // tiles from one grid rather than asking each node for its neighbours.
    void SetBorder(const TileSurroundings& around);

private:
    bool Playable() const { return type == TILE_TYPE::LIGHT_TILE || type == TILE_TYPE::DARD_TILE; }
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
