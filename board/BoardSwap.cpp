// Following a drag, swapping two pieces, accepting or swapping back.
#include "board/Board.h"

#include <algorithm>
#include <cmath>

namespace crumb {

// While a piece is held, its delta is kept as press point minus finger. The direction is chosen
// once: as long as swapDirection is set, further movement only refreshes the delta and cannot
// start another swap.
void Board::ItemUpdate(Item& item) {
    if (!item.drag) return;
    item.deltaPosition = item.mousePostion - GetMousePosition();
    if (item.swapDirection == Vec3{}) SwapDirection(item, item.deltaPosition);
}

void Board::SwapDirection(Item& item, Vec3 delta) {
    item.deltaPosition = delta;
    // Up to 0.1 units of movement choose nothing, so the drag stays open and the next movement
    // tries again.
    if (delta.Magnitude() <= 0.1f) return;
    const float ax = std::fabs(delta.x);
    const float ay = std::fabs(delta.y);
    // The longer axis wins. A press at x = 2.0 with the finger now at 2.4 gives delta.x = -0.4,
    // hence {-1, 0, 0} and the RIGHT neighbour below. An exact diagonal sets no direction, so no
    // neighbour is looked up.
    if (ax > ay && delta.x > 0) item.swapDirection = {1, 0, 0};
    else if (ax > ay && delta.x < 0) item.swapDirection = {-1, 0, 0};
    else if (ay > ax && delta.y > 0) item.swapDirection = {0, 1, 0};
    else if (ay > ax && delta.y < 0) item.swapDirection = {0, -1, 0};

    // The delta is press point minus finger: x = +1 means the finger moved left.
    SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
    Node* neighbor = nullptr;
    const Vec3 d = item.swapDirection;
    if (d.x > 0) direction = SWAP_DIRECTION::LEFT, neighbor = item.node->LeftNeighbor();
    else if (d.x < 0) direction = SWAP_DIRECTION::RIGHT, neighbor = item.node->RightNeighbor();
    else if (d.y > 0) direction = SWAP_DIRECTION::BOTTOM, neighbor = item.node->BottomNeighbor();
    else if (d.y < 0) direction = SWAP_DIRECTION::TOP, neighbor = item.node->TopNeighbor();
    if (neighbor && neighbor->item && neighbor->item->Movable()) item.neighborNode = neighbor;

    if (item.neighborNode && item.neighborNode->item && CheckHelpSwapable(item, direction)) {
        // The partner must be stored before Swap is called, because Swap gives up when swapItem is
        // not set.
        item.swapItem = item.neighborNode->item;
        touchedItem = ItemRef(&item);
        swappedItem = ItemRef(item.swapItem);
        Swap(item, false);
    } else {
        item.Reset();
    }
}

namespace {
// A rule names one swap from both its ends. The row {1, 2, BOTTOM, 5, TOP, 14} lets the player
// drag the piece in cell 5 down or the one in cell 14 up, with cells numbered as OrderOnBoard
// numbers them.
struct HelpSwap {
    int level;
    int step;
    SWAP_DIRECTION first;
    int firstCell;
    SWAP_DIRECTION second;
    int secondCell;
};
// The one swap each early tutorial step allows, from either of its two cells.
constexpr HelpSwap kHelpSwaps[] = {
    {1, 2, SWAP_DIRECTION::BOTTOM, 5, SWAP_DIRECTION::TOP, 14},
    {2, 1, SWAP_DIRECTION::BOTTOM, 10, SWAP_DIRECTION::TOP, 17},
    {2, 2, SWAP_DIRECTION::BOTTOM, 19, SWAP_DIRECTION::TOP, 26},
    {3, 1, SWAP_DIRECTION::BOTTOM, 14, SWAP_DIRECTION::TOP, 22},
    {3, 2, SWAP_DIRECTION::BOTTOM, 38, SWAP_DIRECTION::TOP, 46},
    {3, 3, SWAP_DIRECTION::BOTTOM, 18, SWAP_DIRECTION::TOP, 26},
    {3, 4, SWAP_DIRECTION::BOTTOM, 26, SWAP_DIRECTION::TOP, 34},
    {4, 1, SWAP_DIRECTION::RIGHT, 36, SWAP_DIRECTION::LEFT, 37},
    {4, 2, SWAP_DIRECTION::RIGHT, 52, SWAP_DIRECTION::LEFT, 53},
    {5, 1, SWAP_DIRECTION::RIGHT, 42, SWAP_DIRECTION::LEFT, 43},
    {6, 1, SWAP_DIRECTION::RIGHT, 45, SWAP_DIRECTION::LEFT, 46},
};
// The bot asks for every swap it considers: the levels after the tutorial
// ones answer without a look at the table.
constexpr int kLastHelpLevel = [] {
    // Worked out from the table at compile time, 6 at present, so adding a row for a later level
    // raises the limit by itself.
    int last = 0;
    for (const HelpSwap& rule : kHelpSwaps) last = std::max(last, rule.level);
    return last;
}();
}  // namespace

// A step without a row, such as level 1 step 1, leaves every swap open. Where a row exists,
// direction and cell must both fit the same end: at level 3 step 1, cell 14 may go BOTTOM but not
// RIGHT.
bool Board::CheckHelpSwapable(const Item& item, SWAP_DIRECTION direction) const {
    if (level_.level > kLastHelpLevel) return true;
    const int step = services_.help->step;
    for (const HelpSwap& rule : kHelpSwaps) {
        if (rule.level != level_.level || rule.step != step) continue;
        const int cell = item.node->OrderOnBoard();
        return (direction == rule.first && cell == rule.firstCell) ||
               (direction == rule.second && cell == rule.secondCell);
    }
    return true;
}

// Reads the table that CheckHelpSwapable enforces, so the swap handed out is one that the check
// accepts.
std::optional<std::array<int, 2>> Board::TaughtSwap(int level, int step) {
    for (const HelpSwap& rule : kHelpSwaps) {
        if (rule.level == level && rule.step == step) return std::array<int, 2>{rule.firstCell, rule.secondCell};
    }
    return std::nullopt;
}

// Only the movements start here. The cells keep their old pieces until OnCompleteSwap exchanges
// them.
void Board::Swap(Item& item, bool forced) {
    if (item.swapDirection == Vec3{} || !item.neighborNode || !item.swapItem) return;
    Item& b = *item.swapItem;
    const Vec3 aPos = item.Position();
    const Vec3 bPos = b.Position();
    item.forcedSwap_ = forced;
    // The dragged piece carries the Swap tag, whose callbacks settle the swap for both pieces.
    // SwapPartner triggers no callback, so nothing is handled twice.
    motions_.StartTo(item, MotionTag::Swap, bPos, settings_.swapTime);
    motions_.StartTo(b, MotionTag::SwapPartner, aPos, settings_.swapTime);
}

void Board::OnStartSwap(Item& a) {
    a.sortingOrder = 1;
    services_.audio->Play("SwapAudio");
    // From here TouchEntry ignores presses and Idle reports false, until the lock is released.
    lockSwap = true;
    HideHint();
    dropTime = 1;
    services_.help->Hide();
}

// Cells and pieces point at each other, so all four links change together. swapItem and
// neighborNode stay as they are, which lets SwapItemBack find the partner again.
void Board::SwapItem(Item& a) {
    Item* b = a.swapItem;
    Node* from = a.node;
    Node* to = a.neighborNode;
    from->SetItem(b);
    to->SetItem(&a);
    a.node = to;
    if (b) b->node = from;
}

void Board::SwapItemBack(Item& a) {
    Item* b = a.swapItem;
    Node* now = a.node;     // the cell A was swapped into
    // Valid only after SwapItem has run, when the partner stands in the cell the dragged piece
    // came from. Both cells are read before any link is rewritten.
    Node* home = b ? b->node : nullptr;  // A's own cell, where B stands
    if (!home) return;
    home->SetItem(&a);
    now->SetItem(b);
    a.node = home;
    b->node = now;
}

namespace {
bool RainbowPartner(ITEM_TYPE t) { return IsCookie(t) || IsBreaker(t) || IsRainbow(t); }
}  // namespace

void Board::OnCompleteSwap(Item& a) {
    a.sortingOrder = 0;
    Item* b = a.swapItem;
    // The partner may have gone while the pieces were moving. Then no cells are exchanged and the
    // lock taken in OnStartSwap is released at once.
    if (!b || !b->alive || !a.neighborNode) {
        a.Reset();
        lockSwap = false;
        return;
    }
    SwapItem(a);
    // The search needs the pieces in their new cells, so it follows SwapItem. Both searches share
    // scratchList_, so the first size is saved before the second search reuses it.
    FindMatches(*a.node, FIND_DIRECTION::NONE, 3, scratchList_);
    const int nA = static_cast<int>(scratchList_.size());
    FindMatches(*b->node, FIND_DIRECTION::NONE, 3, scratchList_);
    const int nB = static_cast<int>(scratchList_.size());

    // These pairs count without any match. A rainbow with a plain cookie qualifies, but a breaker
    // with a plain cookie still needs a run.
    const bool combination = (IsRainbow(a.type) && RainbowPartner(b->type)) ||
                             (IsRainbow(b->type) && RainbowPartner(a.type)) || (IsBreaker(a.type) && IsBreaker(b->type));
    const bool accepted = nA >= 1 || nB >= 1 || combination || !settings_.checkSwap;
    if (!accepted) {
        StartSwapBack(a);
        return;
    }
    // A move is charged only once the swap is accepted; a swap back costs nothing.
    --moveLeft;
    services_.hud->DecreaseMoves(false);
    if (combination) {
        RainbowDestroy(&a, b);
        TwoColRowBreakerDestroy(&a, b);
        TwoBombBreakerDestroy(&a, b);
        TwoXBreakerDestory(&a, b);
        ColRowBreakerAndBombBreakerDestroy(&a, b);
        ColRowBreakerAndXBreakerDestroy(&a, b);
        BombBreakerAndXBreakerDestroy(&a, b);
        a.Reset();
        return;
    }
    ApplySwapMarking(a, *b, nA, nB);
    FindMatches();
    a.Reset();
}

// At most one piece is marked, and the order of the tests decides which. With nA = 4 and nB = 5
// the dragged piece gets a row or column breaker and no rainbow is made.
void Board::ApplySwapMarking(Item& a, Item& b, int nA, int nB) {
    const Vec3 v = a.Position() - b.Position();
    if (nA == 4) a.next = GetColRowBreaker(a.type, v);
    else if (nB == 4) b.next = GetColRowBreaker(b.type, v);
    else if (nA >= 5) a.next = ITEM_TYPE::COOKIE_RAINBOW;
    else if (nB >= 5) b.next = ITEM_TYPE::COOKIE_RAINBOW;
}

// Each piece heads for the spot where the other now stands. The cells stay exchanged during the
// movement and are restored in OnCompleteSwapBack.
void Board::StartSwapBack(Item& a) {
    Item& b = *a.swapItem;
    const Vec3 aPos = a.Position();
    const Vec3 bPos = b.Position();
    motions_.StartTo(a, MotionTag::SwapBack, bPos, settings_.swapTime);
    motions_.StartTo(b, MotionTag::SwapPartner, aPos, settings_.swapTime);
}

void Board::OnStartSwapBack(Item& a) {
    a.sortingOrder = 1;
    services_.audio->Play("SwapBackAudio");
    if (services_.help->active) services_.help->HideOnSwapBack();
}

void Board::OnCompleteSwapBack(Item& a) {
    a.sortingOrder = 0;
    SwapItemBack(a);
    a.motion_.active = false;
    // Computed from a.node, so it must come after SwapItemBack has put the piece back in its own
    // cell.
    a.rest_ = NodeLocalPosition(a.node->i, a.node->j);
    a.Reset();
    lockSwap = false;
    // OnStartSwap hid the hint, and a refused swap leaves the player to choose again, so the hint
    // routine is started anew.
    StartHintRoutine(ShowHint());
}

}  // namespace crumb
