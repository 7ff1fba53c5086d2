// What special pieces do when they break, and the combinations of two.
#include "board/Board.h"

#include <array>
#include <cstdlib>
#include <iterator>
#include <string>

namespace crumb {

namespace {

// Mission kinds of the daily missions that the effects report.
enum MissionKind { COMBI_R_R = 25, COMBI_R_B = 26, COMBI_B_B = 27, COMBI_N_R = 28, COMBI_N_B = 29, COMBI_N_N = 30,
                   RAINBOW = 33 };

// The position is the colour number, 1 to 6. Position 0 keeps the numbers aligned, and the
// explosions below test for 0 before they ask for a path.
constexpr const char* kColorNames[] = {"", "Blue", "Green", "Orange", "Purple", "Red", "Yellow"};

// The effect paths of each colour, put together once rather than for every
// breaker that fires.
struct ColorPaths {
    std::string striped, stripeAnim, bigStripeAnim, bombBurst;
};

// The table is built on the first call and lives until the program ends, so the references handed
// out by the four functions below stay valid.
const ColorPaths& PathsOf(int c) {
    static const auto paths = [] {
        std::array<ColorPaths, std::size(kColorNames)> all;
        for (std::size_t k = 0; k < all.size(); ++k) {
            const std::string name = kColorNames[k], number = std::to_string(k);
            all[k] = {"Effects/Striped (" + name + ")", "StripeAnim/StripeAnim" + number,
                      "StripeAnim/BigStripeAnim" + number, "Effects/Explosion (" + name + ")"};
        }
        return all;
    }();
    // There is no range check: the colour must be from 0 to 6.
    return paths[static_cast<std::size_t>(c)];
}

const std::string& Striped(int c) { return PathsOf(c).striped; }
const std::string& StripeAnim(int c) { return PathsOf(c).stripeAnim; }
const std::string& BigStripeAnim(int c) { return PathsOf(c).bigStripeAnim; }
const std::string& BombBurst(int c) { return PathsOf(c).bombBurst; }

// The colour of the resources, taken from the type of the kind named; 0 when
// the piece is not of that kind (then no burst and no stripe show).
int ColorAs(ITEM_TYPE type, ItemGroup kind) { return GroupOf(type) == kind ? ColorOf(type) : 0; }
// Goes through the cookie of the same colour, so it works for breakers of different kinds. The
// cross and X explosions need that: a row breaker, a column breaker or a bomb can carry them, and
// ColorAs would give 0 for all but one kind.
int FamilyColor(ITEM_TYPE type) { return ColorOf(GetCookie(type)); }

bool IsColRow(ITEM_TYPE t) { return IsColumnBreaker(t) || IsRowBreaker(t); }

}  // namespace

// ---- Areas ----

void Board::ItemAround(const Node& node, std::vector<Item*>& out) const {
    // Covers the 3 by 3 block with the node itself in it: 9 cells inside the board, 4 in a corner.
    // Empty cells add a null entry, which DestroyArea skips.
    out.clear();
    for (int r = node.i - 1; r <= node.i + 1; ++r)
        for (int c = node.j - 1; c <= node.j + 1; ++c)
            if (const Node* cell = GetNode(r, c)) out.push_back(cell->item);
}

void Board::XCrossItems(const Node& node, std::vector<Item*>& out) const {
    out.clear();
    for (int r = 0; r < level_.row; ++r) {
        // In the node's own row the distance is 0 and both arms meet, so the piece is added once
        // here instead of twice below.
        if (r == node.i) {
            if (node.item) out.push_back(node.item);
            continue;
        }
        // The arms are as many columns away as the row is. For a node at (3, 4), row 1 has d = 2
        // and gives columns 2 and 6; columns off the board yield no node.
        const int d = std::abs(r - node.i);
        for (int c : {node.j - d, node.j + d})
            if (const Node* cell = GetNode(r, c); cell && cell->item) out.push_back(cell->item);
    }
}

void Board::ColumnItems(int column, std::vector<Item*>& out) const {
    out.clear();
    for (int r = 0; r < level_.row; ++r)
        if (const Node* cell = GetNode(r, column)) out.push_back(cell->item);
}

void Board::RowItems(int row, std::vector<Item*>& out) const {
    out.clear();
    for (int c = 0; c < level_.column; ++c)
        if (const Node* cell = GetNode(row, c)) out.push_back(cell->item);
}

void Board::DestroyArea(const std::vector<Item*>& area) {
    // The explosions pass the shared scratchArea_ by reference, so nothing reached from this loop
    // may refill it before the loop ends.
    for (Item* piece : area) {
        if (!piece || !piece->alive) continue;
        // A rainbow caught by an effect clears a random colour of the level,
        // once: one already breaking has cleared its colour.
        if (IsRainbow(piece->type) && !piece->destroying) DestroyItemsSameColor(level_.RandomColor(random_));
        // The area usually contains the exploding piece too. It is already marked as destroying,
        // so Board::Destroy returns at once for it, as it does for collectibles, which need a
        // forced call.
        piece->Destroy(false);
    }
}

void Board::ColumnDestroy(Item& item, int col) {
    // A negative column stands for the piece's own, which requires a node; with an explicit column
    // the node is not needed. RowDestroy follows the same rule.
    if (col < 0 && !item.node) return;
    ColumnItems(col < 0 ? item.node->j : col, scratchArea_);
    DestroyArea(scratchArea_);
}

void Board::RowDestroy(Item& item, int row) {
    if (row < 0 && !item.node) return;
    RowItems(row < 0 ? item.node->i : row, scratchArea_);
    DestroyArea(scratchArea_);
}

// ---- Explosions ----

void Board::ColumnBreakerExplosion(Item& item) {
    services_.audio->Play("ColRowBreakerExplodeAudio");
    // Goes by the piece's cell, not its kind: a piece that is no column breaker still clears the
    // column but shows no stripe.
    ColumnDestroy(item, -1);
    if (const int c = ColorAs(item.type, ItemGroup::COLUMN_BREAKER)) {
        services_.effects->Show(Striped(c), item.Position());
        services_.effects->Stripe(StripeAnim(c), item.Position(), 0.0f);
    }
}

void Board::RowBreakerExplosion(Item& item) {
    services_.audio->Play("ColRowBreakerExplodeAudio");
    RowDestroy(item, -1);
    if (const int c = ColorAs(item.type, ItemGroup::ROW_BREAKER)) {
        services_.effects->Show(Striped(c), item.Position());
        // The same stripe as for a column, turned by 90 degrees.
        services_.effects->Stripe(StripeAnim(c), item.Position(), 90.0f);
    }
}

void Board::BigColumnBreakerExplosion(Item& item) {
    services_.audio->Play("ColRowBreakerExplodeAudio");
    // Column -1 must not get through: ColumnDestroy would take it as the piece's own column. For a
    // breaker in column 0 the loop gives -1, 0 and 1, and the test drops the first.
    if (item.node)
        for (int c = item.node->j - 1; c <= item.node->j + 1; ++c)
            if (c >= 0 && c < level_.column) ColumnDestroy(item, c);
    if (const int c = ColorAs(item.type, ItemGroup::COLUMN_BREAKER)) {
        services_.effects->Show(Striped(c), item.Position());
        services_.effects->Stripe(BigStripeAnim(c), item.Position(), 0.0f);
    }
}

void Board::BigRowBreakerExplosion(Item& item) {
    services_.audio->Play("ColRowBreakerExplodeAudio");
    // The same guard as for columns: row -1 would mean the piece's own row to RowDestroy.
    if (item.node)
        for (int r = item.node->i - 1; r <= item.node->i + 1; ++r)
            if (r >= 0 && r < level_.row) RowDestroy(item, r);
    if (const int c = ColorAs(item.type, ItemGroup::ROW_BREAKER)) {
        services_.effects->Show(Striped(c), item.Position());
        services_.effects->Stripe(BigStripeAnim(c), item.Position(), 90.0f);
    }
}

void Board::CrossBreakerExplosion(Item& item) {
    services_.audio->Play("ColRowBreakerExplodeAudio");
    // The two lines cross at the piece's cell. Pieces caught by the column are marked as
    // destroying by then, so the second call passes over any that both share.
    ColumnDestroy(item, -1);
    RowDestroy(item, -1);
    if (const int c = FamilyColor(item.type)) {
        services_.effects->Show(Striped(c), item.Position());
        services_.effects->Stripe(StripeAnim(c), item.Position(), 0.0f);
        services_.effects->Stripe(StripeAnim(c), item.Position(), 90.0f);
    }
}

void Board::XBreakerExplosion(Item& item) {
    services_.audio->Play("ColRowBreakerExplodeAudio");
    if (item.node) {
        XCrossItems(*item.node, scratchArea_);
        DestroyArea(scratchArea_);
    }
    if (const int c = FamilyColor(item.type)) {
        services_.effects->Show(Striped(c), item.Position());
        services_.effects->Stripe(StripeAnim(c), item.Position(), 45.0f);
        services_.effects->Stripe(StripeAnim(c), item.Position(), -45.0f);
    }
}

void Board::BombBreakerExplosion(Item& item) {
    services_.audio->Play("BombExplodeAudio");
    if (item.node) {
        ItemAround(*item.node, scratchArea_);
        DestroyArea(scratchArea_);
    }
    if (const int c = ColorAs(item.type, ItemGroup::BOMB_BREAKER)) {
        Vec3 at = item.Position();
        at.z = -12.0f;
        services_.effects->Show(BombBurst(c), at);
    }
}

void Board::RainbowExplosion(Item& item) {
    // Just the sound and the effect. The colour is cleared elsewhere: by RainbowDestroy for a
    // swap, by DestroyArea for a rainbow caught in a blast.
    services_.audio->Play("RainbowExplodeAudio");
    services_.effects->Show("Effects/Rainbow", item.Position());
}

// ---- One colour, and cookies turned into breakers ----

void Board::DestroyItemsSameColor(int color) {
    // Goes by colour alone, so breakers of that colour are taken along with plain cookies. The
    // pieces are added to what the list still holds from an earlier call.
    for (Node& node : nodes)
        if (node.item && node.item->color == color) sameColorList.emplace_back(node.item);
    DestroySameColorList();
}

void Board::DestroySameColorList() {
    // The running routine is replaced, but the list is kept, so the new one starts again at the
    // first entry and covers old and new pieces. Those already broken or breaking are passed over
    // there.
    StopRoutine(destroySameColorCor_);
    destroySameColorCor_ = StartRoutine(StartDestroySameColorList());
}

void Board::DestroyChangingList() {
    StopRoutine(destroyChangeListCor_);
    destroyChangeListCor_ = StartRoutine(StartDestroyChangingList());
}

void Board::HoldForRainbow(RainbowHolds::List list) {
    // The current state is handed over before it is overwritten, so that the release can bring it
    // back.
    rainbowHolds_.Take(list, state_);
    SetState(GAME_STATE::DESTROYING_ITEMS);
}

void Board::ReleaseForRainbow(RainbowHolds::List list) {
    // Without a state to return to, the board stays as it is, in DESTROYING_ITEMS.
    if (const std::optional<GAME_STATE> back = rainbowHolds_.Release(list)) SetState(*back);
}

Routine Board::StartDestroySameColorList(RoutineName) {
    HoldForRainbow(RainbowHolds::List::SameColor);
    co_await WaitSeconds(0.1f);
    // Goes by index and reads the size anew each round, so entries may be appended meanwhile
    // without upsetting the loop.
    for (std::size_t k = 0; k < sameColorList.size(); ++k) {
        // The list holds references that are asked again after each wait, because a piece may have
        // gone in the meantime.
        Item* piece = sameColorList[k].Get();
        if (!piece || piece->destroying) continue;
        services_.effects->Show("Effects/Rainbow", piece->Position());
        piece->Destroy(false);
        // Entries that are skipped cost no time. With 12 pieces to break, the first goes after 0.1
        // s, the last after 1.2 s, and the list is cleared at about 1.3 s.
        co_await WaitSeconds(0.1f);
    }
    // Emptied before the cascade starts, so that the next colour does not go through these entries
    // again.
    sameColorList.clear();
    ReleaseForRainbow(RainbowHolds::List::SameColor);
    FindMatches();
}

void Board::ChangeItemsType(int color, ITEM_TYPE changeToType) {
    for (Node& node : nodes) {
        Item* piece = node.item;
        // Takes plain cookies only; breakers of the colour keep their kind and do not enter the
        // list.
        if (!piece || !piece->IsCookie() || piece->color != color) continue;
        services_.effects->Show("Effects/Rainbow", piece->Position());
        // Whether the swapped breaker was a row or a column one does not matter: each cookie draws
        // its own direction.
        if (IsColRow(changeToType)) piece->ChangeToColRowBreaker();
        else if (IsBombBreaker(changeToType)) piece->ChangeToBombBreaker();
        else if (IsXBreaker(changeToType)) piece->ChangeToXBreaker();
        changingList.emplace_back(piece);
    }
    DestroyChangingList();
}

Routine Board::StartDestroyChangingList(RoutineName) {
    HoldForRainbow(RainbowHolds::List::Changing);
    co_await WaitSeconds(0.5f);
    for (std::size_t k = 0; k < changingList.size(); ++k) {
        // One breaker at a time: its blast and the fall after it are over before the next goes
        // off. The references follow the pieces as they fall, and give nothing for those an
        // earlier blast has taken.
        if (Item* piece = changingList[k].Get()) piece->Destroy(false);
        co_await WaitWhileState([this] { return destroyingItems >= 1; });
        co_await EndOfFrame{};
        Drop();
        co_await WaitWhileState([this] { return droppingItems >= 1; });
        co_await EndOfFrame{};
    }
    changingList.clear();
    ReleaseForRainbow(RainbowHolds::List::Changing);
    FindMatches();
}

void Board::DoubleRainbowDestroy() { StartRoutine(DestroyWholeBoard()); }

Routine Board::DestroyWholeBoard(RoutineName) {
    // A list of its own, since the explosions set off by these pieces refill scratchArea_. It is
    // read afresh for each column after the wait, so no plain pointer to a piece is kept across a
    // wait.
    std::vector<Item*> column;
    for (int c = 0; c < level_.column; ++c) {
        ColumnItems(c, column);
        for (Item* piece : column) {
            if (!piece || !piece->Destroyable()) continue;
            services_.effects->Show("Effects/Rainbow", piece->Position());
            piece->Destroy(false);
        }
        // The sweep runs from column 0 up, one column every 0.2 s; 9 columns take about 1.8 s
        // before the cascade is started.
        co_await WaitSeconds(0.2f);
    }
    FindMatches();
}

// ---- Combinations ----

void Board::RainbowDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || thisItem->IsCollectible() || otherItem->IsCollectible()) return;
    // With two rainbows `rainbow` is thisItem and `other` the second one, which leads to the last
    // branch below.
    Item* rainbow = IsRainbow(thisItem->type) ? thisItem : IsRainbow(otherItem->type) ? otherItem : nullptr;
    if (!rainbow) return;
    Item* other = rainbow == thisItem ? otherItem : thisItem;
    // Leaves before any mission is counted or any piece broken, so a rainbow next to, say,
    // chocolate has no effect here.
    if (!other->IsCookie() && !IsBreaker(other->type) && !IsRainbow(other->type)) return;
    services_.missions->AddProgress(RAINBOW, 1, false);
    if (other->IsCookie()) {
        // No FindMatches in this method: the routines started in the three branches call it when
        // they are done.
        DestroyItemsSameColor(other->color);
        rainbow->Destroy(false);
    } else if (IsBreaker(other->type)) {
        if (IsBombBreaker(other->type)) services_.missions->AddProgress(COMBI_N_B, 1, false);
        else if (IsColRow(other->type)) services_.missions->AddProgress(COMBI_N_R, 1, false);
        ChangeItemsType(other->color, other->type);
        rainbow->Destroy(false);
    } else {
        services_.missions->AddProgress(COMBI_N_N, 1, false);
        DoubleRainbowDestroy();
        // The sweep would reach the two rainbows only at their own columns; here they start to
        // break at once.
        thisItem->Destroy(false);
        otherItem->Destroy(false);
    }
}

void Board::TwoColRowBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsColRow(thisItem->type) || !IsColRow(otherItem->type)) return;
    services_.missions->AddProgress(COMBI_R_R, 1, false);
    thisItem->effect = BREAKER_EFFECT::CROSS;
    // With NONE this piece breaks without an explosion, so the cross is fired once, from the cell
    // of thisItem.
    otherItem->effect = BREAKER_EFFECT::NONE;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    // Can follow at once, because the cascade waits until no piece is breaking before it lets the
    // board drop.
    FindMatches();
}

void Board::TwoBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsBombBreaker(thisItem->type) || !IsBombBreaker(otherItem->type)) return;
    services_.missions->AddProgress(COMBI_B_B, 1, false);
    // No effect is set, so with the NORMAL one each bomb clears the block around its own cell. Two
    // bombs side by side cover 3 by 4 cells, 12 in all.
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatches();
}

void Board::TwoXBreakerDestory(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem || !IsXBreaker(thisItem->type) || !IsXBreaker(otherItem->type)) return;
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatches();
}

void Board::ColRowBreakerAndBombBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    Item* line = IsColRow(thisItem->type) ? thisItem : IsColRow(otherItem->type) ? otherItem : nullptr;
    Item* bomb = line == thisItem ? otherItem : thisItem;
    // Without a row or column breaker `line` is null and `bomb` is just thisItem, so `line` has to
    // be tested first.
    if (!line || !IsBombBreaker(bomb->type)) return;
    services_.missions->AddProgress(COMBI_R_B, 1, false);
    line->effect = IsRowBreaker(line->type) ? BREAKER_EFFECT::BIG_ROW_BREAKER : BREAKER_EFFECT::BIG_COLUMN_BREAKER;
    // As a plain cookie it breaks with the rest when the big stripe reaches it, instead of setting
    // off a blast of its own.
    bomb->SetType(GetCookie(bomb->type));
    // Nothing is destroyed yet: the piece grows first, and CompleteChangeToBig then breaks it and
    // starts the cascade.
    ChangeToBig(*line);
}

void Board::ColRowBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    const bool pair = (IsColRow(thisItem->type) && IsXBreaker(otherItem->type)) ||
                      (IsXBreaker(thisItem->type) && IsColRow(otherItem->type));
    if (!pair) return;
    // The effect goes to thisItem whichever of the two kinds it is, so cross and X both start from
    // its cell.
    thisItem->effect = BREAKER_EFFECT::CROSS_X_BREAKER;
    otherItem->SetType(GetCookie(otherItem->type));
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatches();
}

void Board::BombBreakerAndXBreakerDestroy(Item* thisItem, Item* otherItem) {
    if (!thisItem || !otherItem) return;
    const bool pair = (IsBombBreaker(thisItem->type) && IsXBreaker(otherItem->type)) ||
                      (IsXBreaker(thisItem->type) && IsBombBreaker(otherItem->type));
    if (!pair) return;
    thisItem->effect = BREAKER_EFFECT::BOMB_X_BREAKER;
    // Turned into a cookie of its colour, so that it adds no second explosion to the combined one.
    otherItem->SetType(GetCookie(otherItem->type));
    thisItem->Destroy(false);
    otherItem->Destroy(false);
    FindMatches();
}

void Board::ChangeToBig(Item& item) {
    // A piece that is already growing must not start again, or its end would be put off and the
    // motion doubled.
    if (item.changing) return;
    item.changing = true;
    item.effectLayer = true;
    motions_.StartScale(item, MotionTag::Grow, 2.5f, settings_.changingTime);
}

void Board::CompleteChangeToBig(Item& item) {
    // Must come after the growth is over. The big effect set on the piece is still there and
    // decides which explosion fires.
    item.Destroy(false);
    FindMatches();
}

}  // namespace crumb
