// Obstacles hit by their neighbours, new marshmallows and collectibles for the
// refill, and collectibles leaving at the exits.
#include "board/Board.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace crumb {

namespace {
bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
}  // namespace

// ---- Neighbour hits ----

namespace {
// The obstacles a breaking piece hits beside it, in the order they are hit.
constexpr ItemGroup kNeighborHits[] = {ItemGroup::MARSHMALLOW, ItemGroup::CHOCOLATE, ItemGroup::ROCK_CANDY};
}  // namespace

void Board::DestroyNeighborItems(Item& item) { HitNeighbors(item, kNeighborHits); }

// Obstacles never chain (a breaking obstacle hits nothing), and the
// end-of-level bonus clears obstacles only by its own effects.
bool Board::HitsNoNeighbors(const Item& item) const {
    const ItemGroup g = GroupOf(item.type);
    return g == ItemGroup::MARSHMALLOW || g == ItemGroup::COLLECTIBLE || g == ItemGroup::GINGERBREAD ||
           g == ItemGroup::CHOCOLATE || g == ItemGroup::ROCK_CANDY || state == GAME_STATE::PRE_WIN_AUTO_PLAYING ||
           !item.node;
}

// Kind by kind in the order given, each in the order top, right, bottom,
// left. Destroying a piece only marks it and starts its movement, so the four
// cells are looked at once for every kind. The piece's cell is one of the
// board's row-major cells, so its neighbours are at fixed steps from it and
// only the sides it touches need checking.
void Board::HitNeighbors(Item& item, std::span<const ItemGroup> kinds) {
    if (obstaclesOnBoard_ == 0 || HitsNoNeighbors(item)) return;
    const Node& at = *item.node;
    const int columns = level_.column;
    const Node* cell = &at;
    const Node* around[] = {at.i > 0 ? cell - columns : nullptr, at.j + 1 < columns ? cell + 1 : nullptr,
                            at.i + 1 < level_.row ? cell + columns : nullptr, at.j > 0 ? cell - 1 : nullptr};
    // Only pieces made as obstacles can be of the kinds hit, and most pieces
    // have none beside them.
    Item* beside[4];
    int n = 0;
    for (const Node* side : around)
        if (side && side->item && side->item->obstacle) beside[n++] = side->item;
    if (n == 0) return;
    Item* hit[4];
    ItemGroup kindOf[4];
    int hits = 0;
    for (int k = 0; k < n; ++k) {
        Item& p = *beside[k];
        const ItemGroup g = GroupOf(p.type);
        if (std::find(kinds.begin(), kinds.end(), g) == kinds.end()) continue;
        // A breaker carries its cookie's colour and frees rock candy of that
        // colour; a rainbow (colour 0) frees none.
        if (g == ItemGroup::ROCK_CANDY && p.color != item.color) continue;
        hit[hits] = &p;
        kindOf[hits++] = g;
    }
    for (const ItemGroup kind : kinds)
        for (int k = 0; k < hits; ++k)
            if (kindOf[k] == kind) hit[k]->Destroy(false);
}

void Board::DestroyMarshmallow(Item& item) {
    const ItemGroup kinds[] = {ItemGroup::MARSHMALLOW};
    HitNeighbors(item, kinds);
}

void Board::DestroyChocolate(Item& item) {
    const ItemGroup kinds[] = {ItemGroup::CHOCOLATE};
    HitNeighbors(item, kinds);
}

void Board::DestroyRockCandy(Item& item) {
    const ItemGroup kinds[] = {ItemGroup::ROCK_CANDY};
    HitNeighbors(item, kinds);
}

// ---- New pieces for the refill ----

int Board::MarshmallowOnBoard() const {
    int n = 0;
    for (const Node& node : nodes) n += node.item && node.item->IsMarshmallow() ? 1 : 0;
    return n;
}

bool Board::CheckGenerateMarshmallow() const {
    const int wanted = gravity_.MarshmallowsWanted();
    return gravity_.MarshmallowsStanding(wanted) < wanted;
}

int Board::CollectibleOnBoard(int color) const {
    int n = 0;
    for (const Node& node : nodes)
        n += node.item && node.item->IsCollectible() && (color == 0 || node.item->color == color) ? 1 : 0;
    return n;
}

ITEM_TYPE Board::ColorToCollectible(int color) {
    return color >= 1 && color <= 20 ? TypeOf(ItemGroup::COLLECTIBLE, color) : ITEM_TYPE::NONE;
}

std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() const {
    std::vector<ITEM_TYPE> kinds;
    CheckGenerateCollectible(kinds);
    return kinds;
}

void Board::CheckGenerateCollectible(std::vector<ITEM_TYPE>& out) const {
    out.clear();
    if (!level_.HasTarget(TARGET_TYPE::COLLECTIBLE)) return;
    if (CollectibleOnBoard(0) >= level_.collectibleMaxOnBoard) return;
    for (int slot = 1; slot <= 4; ++slot) {
        const LevelTarget t = level_.Target(slot);
        if (t.type != TARGET_TYPE::COLLECTIBLE) continue;
        const ITEM_TYPE kind = ColorToCollectible(t.color);
        if (kind == ITEM_TYPE::NONE) continue;
        // One entry per missing piece, but never more than the board has
        // cells: a target of 2^31 - 1 would otherwise ask for gigabytes.
        const int n = std::min(TargetLeft(slot) - CollectibleOnBoard(t.color), level_.Cells());
        out.insert(out.end(), static_cast<std::size_t>(std::max(0, n)), kind);
    }
}

// ---- Collecting at the exits ----

bool Board::AtExit(const Node& node) const {
    return (node.i == level_.row - 1 && Contains(level_.collectibleCollectColumnMarkers, node.j)) ||
           Contains(level_.collectibleCollectNodeMarkers, node.OrderOnBoard());
}

// One collectible per call, the first in board order that a slot takes: the
// cascade counts each as a wave and drops again before the next.
bool Board::CollectCollectible() {
    if (!level_.HasTarget(TARGET_TYPE::COLLECTIBLE)) return false;
    for (Node& node : nodes) {
        Item* piece = node.item;
        // A piece already on its way out is not taken (and counted) a second time.
        if (!piece || !piece->IsCollectible() || piece->destroying || !AtExit(node)) continue;
        const int slot = ClaimTarget(TARGET_TYPE::COLLECTIBLE, piece->color);
        if (slot == 0) continue;  // its slot is complete: it stays on the board
        // A cage on the exit breaks and lets the piece out in the same wave:
        // held back, it could be left standing on its exit when the moves end.
        node.BreakCage();
        StartCopy(slot, piece->Position(), "Flying Collectible", "Prefabs/Items/collectible_",
                  std::to_string(piece->color), 1.0f);
        piece->Destroy(true);
        return true;
    }
    return false;
}

}  // namespace crumb
