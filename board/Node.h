#pragma once

#include "board/Tile.h"
#include "engine/Vec.h"

#include <string_view>
#include <vector>

namespace crumb {

class Board;
class Item;

// One cell of the board and the layers it holds.
class Node {
public:
    Board* board = nullptr;
    Tile tile;
    Waffle waffle;  // type NONE: no waffle
    Item* item = nullptr;
    Cage cage;      // type NONE: no cage
    bool ovenActive = false;
    bool mask = false;
    bool box = false;  // a collection box under the cell
    int i = 0;
    int j = 0;
    Vec3 position{};  // where a piece rests in the cell (Board::NodeLocalPosition), set with i and j

    // Defined inline at the end of board/Board.h: every search asks for them.
    inline Node* TopNeighbor() const;
    inline Node* BottomNeighbor() const;
    inline Node* LeftNeighbor() const;
    inline Node* RightNeighbor() const;
    inline Node* TopLeftNeighbor() const;
    inline Node* TopRightNeighbor() const;
    inline Node* BottomLeftNeighbor() const;
    inline Node* BottomRightNeighbor() const;
    inline int OrderOnBoard() const;
    // The board notes what a search could see change (inline in board/Board.h).
    inline void SetItem(Item* piece);
    inline void SetCage(CAGE_TYPE type);

    bool CanStoreItem() const { return tile.type == TILE_TYPE::LIGHT_TILE || tile.type == TILE_TYPE::DARD_TILE; }
    bool CanGoThrough() const { return tile.type != TILE_TYPE::NONE; }
    bool CanGenerateNewItem() const;
    bool HasWaffle() const { return waffle.type != WAFFLE_TYPE::NONE; }
    bool HasCage() const { return cage.type != CAGE_TYPE::NONE; }

    Item* GenerateItem(ITEM_TYPE type);
    Item* GenerateRandomCookie();
    Item* GenerateRandomGingerbread();
    Item* GenerateRandomRockCandy();
    Item* InstantiateItem(ITEM_TYPE type);

    void WaffleExplode();
    void CageExplode();
    // The cage breaks (and counts) and leaves its piece free at once, not held
    // untouchable as a hit piece is.
    void BreakCage();
    void AddOvenBoosterActive();
    void RemoveOvenBoosterActive();

    Node* GetSourceNode() const;
    void GetMovePath(std::vector<Vec3>& path) const;

private:
    // One made here, for the board's counts: rare, so kept out of the path of
    // a plain piece.
    [[gnu::noinline]] void CountObstacle(Item& piece);
};

// The effect a plain cookie of `color` shows as it breaks (empty for no colour).
std::string_view CookieExplosion(int color);

}  // namespace crumb
