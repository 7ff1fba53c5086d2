// Boosters on the board: the touch that applies an in-level booster, its five
// effects, the stock it costs, and the boosters chosen before the level.
#include "board/Board.h"
#include "board/Booster.h"

namespace crumb {

namespace {
// Daily mission kinds counted when a booster is used.
constexpr int kUseSingle = 36;
constexpr int kUseColumn = 37;
constexpr int kUseRow = 38;

int MissionOf(BOOSTER_TYPE type) {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return kUseSingle;
    case BOOSTER_TYPE::COLUMN_BREAKER: return kUseColumn;
    case BOOSTER_TYPE::ROW_BREAKER: return kUseRow;
    default: return 0;
    }
}
}  // namespace

bool Board::SpendBooster(BOOSTER_TYPE type) {
    if (!services_.stocks->Use(type)) return false;
    if (const int mission = MissionOf(type)) services_.missions->AddProgress(mission, 1, false);
    return true;
}

void Board::CompleteBooster() {
    if (boosterBar) {
        boosterBar->BoosterComplete();
        return;
    }
    // Without a bar on screen the board still ends the booster and charges it.
    const BOOSTER_TYPE used = booster;
    booster = BOOSTER_TYPE::NONE;
    SpendBooster(used);
}

// ---- The touch ----

void Board::DestroyBoosterItems(Item* boosterItem) {
    if (!boosterItem) return;
    hint_.regenerationGaveUp = false;
    if (booster == BOOSTER_TYPE::OVEN_BREAKER) {
        if (boosterItem->Movable()) StartRoutine(DestroyOvenBooster(boosterItem));
        return;
    }
    if (!boosterItem->Destroyable()) return;
    if (booster == BOOSTER_TYPE::RAINBOW_BREAKER && !boosterItem->IsCookie()) return;
    lockSwap = true;
    switch (booster) {
    case BOOSTER_TYPE::SINGLE_BREAKER: DestroySingleBooster(*boosterItem); break;
    case BOOSTER_TYPE::COLUMN_BREAKER: StartRoutine(DestroyColumnBooster(boosterItem)); break;
    case BOOSTER_TYPE::ROW_BREAKER: StartRoutine(DestroyRowBooster(boosterItem)); break;
    case BOOSTER_TYPE::RAINBOW_BREAKER: StartRoutine(DestroyRainbowBooster(boosterItem)); break;
    default: break;
    }
    CompleteBooster();
    const int level = level_.level;
    if ((level == 7 || level == 12 || level == 15 || level == 18) && services_.help->step == 2)
        services_.help->Hide();
}

// ---- The effects ----

void Board::DestroySingleBooster(Item& boosterItem) {
    HideHint();
    services_.audio->Play("singleBooster");
    if (IsRainbow(boosterItem.type)) DestroyItemsSameColor(level_.RandomColor(random_));
    boosterItem.Destroy(false);
    FindMatches();
}

// The pieces of a row or column break one by one, a tenth of a second apart
// for every cell of the line, holes included.
Routine Board::DestroyLine(std::vector<ItemRef> line, RoutineName) {
    for (const ItemRef& ref : line) {
        if (Item* piece = ref.Get()) {
            if (IsRainbow(piece->type)) DestroyItemsSameColor(level_.RandomColor(random_));
            piece->Destroy(false);
        }
        co_await WaitSeconds(0.1f);
    }
    FindMatches();
}

namespace {
std::vector<ItemRef> Refs(const std::vector<Item*>& pieces) { return {pieces.begin(), pieces.end()}; }
}  // namespace

Routine Board::DestroyRowBooster(ItemRef boosterItem, RoutineName) {
    Item* piece = boosterItem.Get();
    if (!piece || !piece->node) co_return;
    HideHint();
    services_.audio->Play("RowBoosterAudio");
    RowItems(piece->node->i, scratchArea_);
    co_await DestroyLine(Refs(scratchArea_));
}

Routine Board::DestroyColumnBooster(ItemRef boosterItem, RoutineName) {
    Item* piece = boosterItem.Get();
    if (!piece || !piece->node) co_return;
    HideHint();
    services_.audio->Play("columnBooster");
    ColumnItems(piece->node->j, scratchArea_);
    co_await DestroyLine(Refs(scratchArea_));
}

Routine Board::DestroyRainbowBooster(ItemRef boosterItem, RoutineName) {
    Item* piece = boosterItem.Get();
    if (!piece) co_return;
    HideHint();
    services_.audio->Play("RainbowBoosterAudio");
    DestroyItemsSameColor(piece->color);
    co_await NextFixedStep{};
}

// A free swap in two touches: the first marks a piece, the same piece again
// unmarks it, another piece swaps places with it whether or not a line forms.
Routine Board::DestroyOvenBooster(ItemRef boosterItem, RoutineName) {
    Item* second = boosterItem.Get();
    if (!second || !second->node) co_return;
    HideHint();
    Item* first = ovenTouchItem.Get();
    if (!first || !first->node) {
        ovenTouchItem = second;
        second->node->AddOvenBoosterActive();
        services_.audio->Play("buttonClick");
        co_await NextFixedStep{};
        co_return;
    }
    if (first == second) {
        first->node->RemoveOvenBoosterActive();
        ovenTouchItem = {};
        services_.audio->Play("buttonClick");
        co_await NextFixedStep{};
        co_return;
    }
    lockSwap = true;
    if (level_.level == 25 && services_.help->step == 2) services_.help->Hide();
    second->node->AddOvenBoosterActive();
    services_.audio->Play("ovenBooster");
    services_.audio->Play("buttonClick");
    const Vec3 firstAt = first->Position();
    const Vec3 secondAt = second->Position();
    motions_.StartTo(*first, MotionTag::Plain, secondAt, settings_.swapTime);
    motions_.StartTo(*second, MotionTag::Plain, firstAt, settings_.swapTime);
    co_await WaitSeconds(settings_.swapTime);

    const ItemRef a = first, b = second;
    first = a.Get();
    second = b.Get();
    if (first && second && first->node && second->node) {
        Node* firstNode = first->node;
        Node* secondNode = second->node;
        firstNode->RemoveOvenBoosterActive();
        secondNode->RemoveOvenBoosterActive();
        firstNode->SetItem(second);
        secondNode->SetItem(first);
        first->node = secondNode;
        second->node = firstNode;
    }
    co_await EndOfFrame{};
    ovenTouchItem = {};
    CompleteBooster();
    co_await WaitSeconds(0.1f);
    FindMatches();
}

// ---- Before the level ----

Item* Board::DrawMovableCookie() {
    std::vector<Item*> pool;
    for (Node& node : nodes)
        if (node.item && node.item->IsCookie() && node.item->Movable()) pool.push_back(node.item);
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(random_.Range(0, static_cast<int>(pool.size()) - 1))];
}

void Board::BeginBooster() {
    if (settings_.beginFiveMoves) {
        // The flag stays until the plus-five popup has shown, so the top bar
        // adds the same moves.
        SpendBooster(BOOSTER_TYPE::BEGIN_FIVE_MOVES);
        moveLeft += settings_.plusMoves;
    }
    // With no movable plain cookie there is nothing to turn: the booster is
    // skipped and keeps its stock.
    if (settings_.beginRainbow) {
        settings_.beginRainbow = false;
        if (Item* piece = DrawMovableCookie()) {
            SpendBooster(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER);
            piece->ChangeToRainbow();
        }
    }
    if (settings_.beginBombBreaker) {
        settings_.beginBombBreaker = false;
        if (Item* piece = DrawMovableCookie()) {
            SpendBooster(BOOSTER_TYPE::BEGIN_BOMB_BREAKER);
            piece->ChangeToBombBreaker();
        }
    }
}

}  // namespace crumb
