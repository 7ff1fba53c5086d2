#pragma once

#include "board/Item.h"
#include "board/Refill.h"
#include "engine/GameTime.h"
#include "engine/Vec.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace crumb {

class Board;
class Node;
class PieceMotions;

// Gravity and refill: pieces fall straight down into the open cells under
// them, new pieces come in at the top of each column, and cells no fall or
// refill can reach take a piece sliding in diagonally from the nearest
// source above. It moves pieces between cells (the board's record) and
// starts their falls (PieceMotions); the board's rules call it by their names.
class Gravity {
public:
    Gravity(Board& board, PieceMotions& motions) : board_(board), motions_(motions) {}

    // Falls, refill and slides, then the falls of every piece away from its cell.
    void Drop();
    // Each column's pieces move down into its open cells (no movement yet).
    void SetDropTargets();
    // New pieces in every cell a piece from the top can reach. They start a
    // row above `pos`, or above their column when `pos` is the zero position.
    void GenerateNewItems(bool IsDrop, Vec3 pos);
    // Slides into the open cells no fall or refill could reach.
    void Move();
    // Starts the fall of every piece that is not where it rests in its cell.
    void DropItems();
    void ItemDrop(Item& item);
    // A fall has ended: the piece rests in its cell unless it moves again.
    void SettleAfterFall(Item& item, Tick now);

    // The cell a piece would slide into `node` from, or null; and the path
    // of the cells a piece from `from` passes on its way down.
    Node* SourceNode(const Node& node);
    void MovePath(const Node& from, std::vector<Vec3>& path);

    // Marshmallows: the refill brings new ones in while fewer stand on the
    // board than the level still asks for.
    void NoteMarshmallow(Item& piece) { marshmallows_.emplace_back(&piece); }
    int MarshmallowsWanted() const;
    int MarshmallowsStanding(int atMost) const;  // a walk of every cell, up to `atMost`

private:
    Node& CellAt(int row, int column) const;
    int Rows() const;
    int Columns() const;

    // The lowest empty cell of column j, at row `from` or above, that can
    // hold a piece; -1 when there is none: nothing under it falls or is
    // refilled.
    int LowestOpenRow(int j, int from);
    // The same walk from cell `from` up to `top` of its column: the cell, or
    // null; it clears `atRest` when a piece under the open cell (or in a
    // full column) would be looked at by the fall walk.
    const Node* LowestOpenCell(const Node* from, const Node* top, bool& atRest) const;
    // Returns the column's lowest open row once its pieces have fallen.
    int SetDropTargetsInColumn(int j);
    int FallInColumn(int j, int lowest);  // the falls onto the open cell at `lowest` and over it
    void DropItems(std::span<const int> walkFrom);

    // Both take the lowest open row of each column they refill, and return
    // the row of the lowest open cell left that no new piece could reach, or -1.
    // New pieces start a row above the spot they are given, or else above the
    // column (the zero position `pos` gives none).
    int RefillColumns(std::span<const int> lowestOpen, bool IsDrop, Vec3 pos, MarshmallowRoom& room);
    int GenerateNewItemsInColumn(int j, int lowestOpen, bool IsDrop, std::optional<Vec3> from, RefillPass& pass);
    // How many pass-through cells stand at the top of the column under `top`:
    // new pieces start that much lower.
    int PassThroughOnTop(const Node* top) const;
    ITEM_TYPE NewItemType(const Node& node, RefillPass& pass);
    bool HasMarshmallowRoom(MarshmallowRoom& room);
    // The standing count from the marshmallows made so far rather than a walk
    // of every cell: there are only a few, and a refill asks on every drop.
    int MarshmallowsOnBoard(int atMost);

    // Looks from the row of the lowest open cell upwards.
    void SlideIntoOpenCells(MarshmallowRoom& room, int lowestOpen);
    void SettleAfterSlide(int leftColumn, int rightColumn, Vec3 refillFrom, MarshmallowRoom& room);

    // Whether the piece is where it rests in its cell, needing no fall.
    static bool StandsInItsCell(const Item& item, Vec3 current);
    static bool NearItsCell(const Item& item, Vec3 current);  // ignoring any slide path
    // Starts the fall of a piece out of its cell, from where it is now.
    void StartDrop(Item& item, Vec3 current);
    void StartSlideDrop(Item& item, Vec3 current);  // along the piece's slide path
    void StartFall(Item& item, Vec3 current, Tick begin);  // straight down to its cell

    // The source search behind SourceNode and MovePath: within one query
    // each cell's answer is found once and remembered.
    void BeginSourceQuery();
    Node* SourceOf(const Node& node);
    const Node* NextOnMovePath(const Node& node);  // null where the way ends
    void AddMovePath(const Node& from, std::vector<Vec3>& path);  // within the current query

    Board& board_;
    PieceMotions& motions_;
    RefillScratch refill_;
    std::vector<Vec3> path_;  // a slide's path, reused
    // Whether the level asks for collectibles at all; most do not, and every
    // refill pass would ask again.
    std::optional<bool> collectiblesWanted_;
    std::vector<ItemRef> marshmallows_;  // every marshmallow made; gone ones are dropped as they are found
    std::vector<std::uint32_t> sourceQuery_;  // per cell: the query its answer belongs to
    std::vector<Node*> sourceFound_;
    std::uint32_t sourceQueryNow_ = 0;
};

}  // namespace crumb
