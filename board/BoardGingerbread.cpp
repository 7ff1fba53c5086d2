// Gingerbread men: created at the foot of the marker columns, climbing one
// cell at the end of every turn, and losing the level when one escapes at the
// top.
#include "board/Board.h"

#include "engine/Log.h"

#include <cstdint>

namespace crumb {

bool Board::IsGingerbreadTarget() const { return level_.HasTarget(TARGET_TYPE::GINGERBREAD); }

std::vector<Item*> Board::GingerbreadOnBoard() const {
    std::vector<Item*> men;
    for (const Node& node : nodes)
        if (node.item && node.item->IsGingerbread()) men.push_back(node.item);
    return men;
}

// The piece a gingerbread man at `node` would climb over. Pass-through and
// missing cells are looked through. When the first other cell above does not
// hold a movable piece (a blocked cell, chocolate, rock candy...), the man
// stays where he is: the result is his own piece, whatever pass-through cells
// lie between. Only leaving the board over the top is an escape.
Item* Board::GetUpperItem(const Node& node) const {
    for (const Node* above = node.TopNeighbor(); above; above = above->TopNeighbor()) {
        if (above->tile.type == TILE_TYPE::NONE || above->tile.type == TILE_TYPE::PASS_THROUGH) continue;
        if (above->item && above->item->Movable()) return above->item;
        return node.item;
    }
    return nullptr;
}

bool Board::GenerateGingerbread() {
    if (!IsGingerbreadTarget() || skipGenerateGingerbread) return false;
    std::int64_t open = 0;  // four targets add up past an int
    for (int slot = 1; slot <= 4; ++slot)
        if (level_.Target(slot).type == TARGET_TYPE::GINGERBREAD) open += TargetLeft(slot);
    if (open <= 0 || static_cast<int>(GingerbreadOnBoard().size()) >= level_.maxGingerbread || generatingGingerbread)
        return false;
    // The level checker rejects such a level; one that slips through creates
    // no gingerbread men, and its target stays open until the moves run out.
    if (level_.gingerbreadMarkers.empty()) return false;
    // At most two eligible turns in a row pass without a new man.
    if (random_.Range(0, 1) == 0 && skipGingerbreadCount < 2) {
        ++skipGingerbreadCount;
        return false;
    }
    skipGingerbreadCount = 0;
    const auto& markers = level_.gingerbreadMarkers;
    const int column = markers[static_cast<std::size_t>(random_.Range(0, static_cast<int>(markers.size()) - 1))];
    Node* foot = GetNode(level_.row - 1, column);
    // No piece at the foot: nothing is made, and the turn's creation is not used up.
    if (!foot || !foot->item) return false;
    generatingGingerbread = true;
    foot->item->ChangeToGingerbread(level_.RandomGingerbread(random_));
    return true;
}

bool Board::MoveGingerbread() {
    if (!IsGingerbreadTarget() || movingGingerbread) return false;
    movingGingerbread = true;
    const std::vector<Item*> men = GingerbreadOnBoard();
    for (Item* man : men) {
        // An earlier man's escape may have lost the level; the others still climb.
        Item* upper = GetUpperItem(*man->node);
        if (!upper || !upper->node) Escape(*man);
        else if (!upper->IsGingerbread() && !man->node->HasCage()) ClimbOver(*man, *upper);
    }
    return !men.empty();
}

void Board::ClimbOver(Item& man, Item& upper) {
    const Vec3 manAt = NodeLocalPosition(man.node->i, man.node->j);
    const Vec3 upperAt = NodeLocalPosition(upper.node->i, upper.node->j);
    man.neighborNode = upper.node;
    man.swapItem = &upper;
    touchedItem = &man;
    swappedItem = &upper;
    SwapItem(man);
    man.sortingOrder = 1;
    motions_.StartTo(man, MotionTag::Plain, upperAt, settings_.swapTime);
    motions_.StartTo(upper, MotionTag::Plain, manAt, settings_.swapTime);
}

// Two men escaping in one climb open the lose popup once: the second finds
// the level already lost.
void Board::Escape(Item& man) {
    services_.audio->Play("gingerbreadExplode");
    man.SetColor(level_.RandomColor(random_));
    man.ChangeSpriteAndType(man.color);
    skipGenerateGingerbread = true;
    if (state == GAME_STATE::OPENING_POPUP) return;
    Log().info("Level {}: a gingerbread man escaped at the top; the level is lost", level_.level);
    Lose();
}

// Only pieces of a colour turn: an obstacle or a collectible at the foot of a
// marker column would vanish without being counted, and could leave its
// target out of reach.
void Item::ChangeToGingerbread(ITEM_TYPE check) {
    if (!node || IsGingerbread()) return;
    if (const Item* upper = board->GetUpperItem(*node); upper && upper->IsGingerbread()) return;
    if (!crumb::IsCookie(type) && !IsBreaker(type) && !IsRainbow(type)) return;
    board->Audio().Play("GingerbreadAudio");
    if (IsCookie()) board->Effects().Show(CookieExplosion(color), Position());
    if (GroupOf(check) != ItemGroup::GINGERBREAD) return;
    SetColor(ColorOf(check));
    SetType(check);
    effect = BREAKER_EFFECT::NORMAL;
}

}  // namespace crumb
