// Hints: the search for a possible move, the idle cycle that shakes it, and
// the regeneration of a board on which no move is left.
#include "board/Board.h"

#include "engine/Easing.h"
#include "engine/Log.h"
#include "engine/TweenCurves.h"

#include <algorithm>
#include <utility>

namespace crumb {

namespace {
constexpr float kShakeSeconds = 1.0f;
constexpr float kSettleSeconds = 0.2f;
constexpr float kShakeDegrees = 50.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr const char* kNoMatchesPopup = "NoMatchesdPopup";
constexpr const char* kNoMatchesClone = "NoMatchesdPopup(Clone)";
// A board can be dead for good (no plain cookie to recolour, or no shape a
// line could take); after this many recolourings the regeneration gives up
// rather than hold the player on a frozen screen.
constexpr int kMaxRegenerations = 600;
}  // namespace

// ---- The shake ----

float Item::RotationAt(Tick tick) const {
    if (settleBegin >= 0 && tick >= settleBegin) {
        const float share = static_cast<float>(tick - settleBegin) / static_cast<float>(TicksFor(kSettleSeconds));
        return share >= 1.0f ? 0.0f : settleFrom * (1.0f - share);
    }
    if (shakeBegin < 0 || tick < shakeBegin || tick >= shakeEnd) return 0.0f;
    // The swing dies away along the ease, so the shake ends at rest.
    const float share = static_cast<float>(tick - shakeBegin) / static_cast<float>(shakeEnd - shakeBegin);
    const float left = 1.0f - std::clamp(Easing::ByName("easeOutBack")(share), 0.0f, 1.0f);
    return kShakeDegrees * left * ShakePattern(slot, tick).z;
}

bool Board::IsHintItem(const Item& item) const {
    return std::any_of(hintItems.begin(), hintItems.end(), [&item](const ItemRef& r) { return r.Get() == &item; });
}

void Board::HideHint() {
    const Tick now = Now();
    for (const ItemRef& ref : hintItems)
        if (Item* piece = ref.Get()) {
            piece->settleFrom = piece->RotationAt(now);
            piece->settleBegin = now;
            piece->shakeBegin = piece->shakeEnd = -1;
        }
    hintItems.clear();
}

// ---- The search ----

// The colour search reads each cell's colour, and whether its piece can
// move, from a copy made once per search.
void Board::FillHintCells() {
    hintCells_.resize(nodes.size());
    for (std::size_t k = 0; k < nodes.size(); ++k) {
        const Item* piece = nodes[k].item;
        if (!piece) hintCells_[k] = HintCell{};
        else hintCells_[k] = HintCell{piece->Matchable() ? piece->color : -1, piece->Movable()};
    }
    // Every pattern needs a piece of the colour right beside X (the one that
    // moves in, or the middle case's neighbours): note which colours stand
    // beside each cell, so a colour with none is passed over at once.
    for (const Node& node : nodes) {
        unsigned mask = 0;
        for (const Node* side : {node.LeftNeighbor(), node.RightNeighbor(), node.TopNeighbor(), node.BottomNeighbor()})
            if (side) {
                const int c = hintCells_[static_cast<std::size_t>(side->OrderOnBoard())].color;
                if (c >= 0 && c < 32) mask |= 1u << c;
            }
        hintCells_[static_cast<std::size_t>(node.OrderOnBoard())].besideColors = mask;
    }
}

void Board::CheckHintNode(const Node* node, int color, bool needMove) {
    if (!node || !node->item) return;
    const HintCell& cell = hintCells_[static_cast<std::size_t>(node->OrderOnBoard())];
    if (cell.color != color || (needMove && !cell.movable)) return;
    hintItems.emplace_back(node->item);
}

bool Board::GetHintByRainbowItem() {
    for (int i = 0; i < level_.row; ++i)
        for (int j = 0; j < level_.column; ++j) {
            const Node* node = GetNode(i, j);
            if (!node->item || node->item->type != ITEM_TYPE::COOKIE_RAINBOW || !node->item->Movable()) continue;
            for (const Node* next : {node->LeftNeighbor(), node->RightNeighbor(), node->TopNeighbor(),
                                     node->BottomNeighbor()})
                if (next && next->item && next->item->Movable()) {
                    hintItems.emplace_back(node->item);
                    return true;
                }
        }
    return false;
}

bool Board::GetHintByBreaker() {
    auto movableBreaker = [](const Node* n) { return n && n->item && IsBreaker(n->item->type) && n->item->Movable(); };
    for (int i = 0; i < level_.row; ++i)
        for (int j = 0; j < level_.column; ++j) {
            const Node* node = GetNode(i, j);
            if (!movableBreaker(node)) continue;
            for (const Node* next : {node->LeftNeighbor(), node->RightNeighbor(), node->TopNeighbor(),
                                     node->BottomNeighbor()})
                if (movableBreaker(next)) {
                    hintItems.emplace_back(next->item);
                    hintItems.emplace_back(node->item);
                    return true;
                }
        }
    return false;
}

// M (the piece moving into X) at (mi, mj), its two partners at p1 and p2, all
// as offsets from X. The same rule as CheckHintNode, read from the copy.
bool Board::HintPattern(int color, const Node& x, int mi, int mj, int p1i, int p1j, int p2i, int p2j) {
    auto cell = [this, &x](int di, int dj) -> const HintCell* {
        const int i = x.i + di, j = x.j + dj;
        if (i < 0 || j < 0 || i >= level_.row || j >= level_.column) return nullptr;
        return &hintCells_[static_cast<std::size_t>(i * level_.column + j)];
    };
    const HintCell* m = cell(mi, mj);
    if (!m || m->color != color || !m->movable) return false;
    const HintCell* p1 = cell(p1i, p1j);
    if (!p1 || p1->color != color) return false;
    const HintCell* p2 = cell(p2i, p2j);
    if (!p2 || p2->color != color) return false;
    CheckHintNode(GetNode(x.i + mi, x.j + mj), color, true);
    CheckHintNode(GetNode(x.i + p1i, x.j + p1j), color, false);
    CheckHintNode(GetNode(x.i + p2i, x.j + p2j), color, false);
    return true;
}

// X between two pieces of the colour, with a third beside it that can move in.
bool Board::MiddleHint(int color, const Node& x) {
    struct Side {
        const Node* node;
        bool horizontal;
    };
    const Side sides[] = {{x.LeftNeighbor(), true}, {x.RightNeighbor(), true}, {x.TopNeighbor(), false},
                          {x.BottomNeighbor(), false}};
    Item* found[4];
    int count = 0, h = 0, v = 0;
    for (const Side& side : sides) {
        if (!side.node || !side.node->item) continue;
        const HintCell& cell = hintCells_[static_cast<std::size_t>(side.node->OrderOnBoard())];
        if (cell.color != color) continue;
        found[count++] = side.node->item;
        (side.horizontal ? h : v) += 1;
    }
    auto take = [this](std::initializer_list<Item*> pieces) {
        for (Item* p : pieces) hintItems.emplace_back(p);
        return true;
    };
    if (count == 3 && h == 1 && v == 2 && found[0]->Movable()) return take({found[0], found[1], found[2]});
    if (count == 3 && h == 2 && v == 1 && found[2]->Movable()) return take({found[0], found[1], found[2]});
    if (count == 4) {
        Item* left = found[0];
        Item* right = found[1];
        Item* top = found[2];
        Item* bottom = found[3];
        if (left->Movable()) return take({left, top, bottom});
        if (right->Movable()) return take({right, top, bottom});
        if (top->Movable()) return take({left, right, top});
        if (bottom->Movable()) return take({left, right, bottom});
    }
    hintItems.clear();
    return false;
}

std::vector<int>& Board::Shuffle(std::vector<int>& list) {
    for (auto k = static_cast<int>(list.size()); k >= 2; --k)
        std::swap(list[static_cast<std::size_t>(hintRandom_.Range(0, k - 1))], list[static_cast<std::size_t>(k - 1)]);
    return list;
}

bool Board::GetHintByColor() {
    hintColors_ = level_.usingColors;
    FillHintCells();
    for (int c : Shuffle(hintColors_))
        for (int k = 0; k < level_.column; ++k)
            for (int r = 0; r < level_.row; ++r) {
                const Node& x = *GetNode(r, k);
                const HintCell& at = hintCells_[static_cast<std::size_t>(r * level_.column + k)];
                if (!at.movable || c < 0 || c >= 32 || !(at.besideColors & (1u << c))) continue;
                if (HintPattern(c, x, 1, 0, 0, -1, 0, -2) || HintPattern(c, x, -1, 0, 0, -1, 0, -2) ||
                    HintPattern(c, x, 1, 0, 0, 1, 0, 2) || HintPattern(c, x, -1, 0, 0, 1, 0, 2) ||
                    HintPattern(c, x, 0, 1, -1, 0, -2, 0) || HintPattern(c, x, 0, 1, 1, 0, 2, 0) ||
                    HintPattern(c, x, 0, -1, -1, 0, -2, 0) || HintPattern(c, x, 0, -1, 1, 0, 2, 0) ||
                    HintPattern(c, x, 0, -1, 0, 1, 0, 2) || HintPattern(c, x, 0, 1, 0, -1, 0, -2) ||
                    HintPattern(c, x, -1, 0, 1, 0, 2, 0) || HintPattern(c, x, 1, 0, -1, 0, -2, 0) ||
                    MiddleHint(c, x))
                    return true;
            }
    return false;
}

bool Board::FindHint() { return GetHintByRainbowItem() || GetHintByBreaker() || GetHintByColor(); }

// ---- The idle cycle ----

void Board::StartHintRoutine(Routine routine) { game_.scheduler().Start(std::move(routine), &hintRoutines_); }

void Board::Hint() { StartHintRoutine(CheckHint()); }

Routine Board::CheckHint(RoutineName) {
    if (checkHintCall++ >= 1) {
        --checkHintCall;
        co_return;
    }
    // The guard stays raised: the continue flows reset it before they call Hint.
    if (!settings_.showHint || moveLeft < 1) co_return;
    HideHint();
    while (state != GAME_STATE::WAITING_USER_SWAP) co_await WaitSeconds(0.1f);
    while (lockSwap) co_await WaitSeconds(0.1f);
    if (FindHint()) {
        StartHintRoutine(ShowHint());
        --checkHintCall;
        co_return;
    }
    if (!AnyTargetOpen()) co_return;  // the level is being won
    if (services_.popups->IsOpen(kNoMatchesClone) || regenerationGaveUp_) {
        --checkHintCall;
        co_return;
    }
    // The regeneration changes the board: it runs as the board's own work, so
    // the board is not idle until it is over.
    StartRoutine(DeadBoard());
}

Routine Board::DeadBoard(RoutineName) {
    state = GAME_STATE::NO_MATCHES_REGENERATING;
    lockSwap = true;
    services_.audio->Play("UIPopupNoMatches");
    services_.popups->Open(kNoMatchesPopup);
    co_await WaitSeconds(1.0f);
    services_.popups->Close(kNoMatchesClone);
    co_await WaitSeconds(0.5f);
    SlideTo(-services_.hud->ScreenWorldWidth());
    co_await WaitSeconds(kSlideSeconds);
    NoMoveRegenerate();
    for (int tries = 1; !GetHintByColor(); ++tries) {
        if (tries == kMaxRegenerations) {
            Log().error("Level {}: no move after {} recolourings; the board is left as it is", level_.level, tries);
            regenerationGaveUp_ = true;
            break;
        }
        NoMoveRegenerate();
        co_await EndOfFrame{};
    }
    SlideTo(0.0f);
    co_await WaitSeconds(kSlideSeconds);
    state = GAME_STATE::WAITING_USER_SWAP;
    FindMatches();
    --checkHintCall;
}

void Board::NoMoveRegenerate() {
    for (Node& node : nodes) {
        Item* piece = node.item;
        if (!piece || !piece->IsCookie() || !piece->Movable()) continue;
        piece->color = level_.RandomColor(random_);
        piece->ChangeSpriteAndType(piece->color);
    }
}

Routine Board::ShowHint(RoutineName) {
    if (showHintCall++ >= 1) {
        --showHintCall;
        co_return;
    }
    if (!settings_.showHint) co_return;
    co_await WaitSeconds(settings_.hintDelay);
    while (state != GAME_STATE::WAITING_USER_SWAP) co_await WaitSeconds(0.1f);
    while (lockSwap) co_await WaitSeconds(0.1f);
    const Tick now = Now();
    for (Node& node : nodes)
        if (node.item && !IsHintItem(*node.item)) node.item->shakeBegin = node.item->settleBegin = -1;
    for (const ItemRef& ref : hintItems)
        if (Item* piece = ref.Get()) {
            piece->settleBegin = -1;
            piece->shakeBegin = now;
            piece->shakeEnd = now + TicksFor(kShakeSeconds);
        }
    if (!hintItems.empty()) co_await WaitSeconds(1.5f);
    --showHintCall;
    StartHintRoutine(CheckHint());
}

// ---- The slide out and back ----

void Board::SlideTo(float x) {
    slideFrom_ = OffsetX();
    slideTo_ = x;
    slideBegin_ = Now();
    slideEnd_ = slideBegin_ + TicksFor(kSlideSeconds);
}

float Board::OffsetX() const {
    const Tick now = Now();
    if (now >= slideEnd_ || slideEnd_ <= slideBegin_) return slideTo_;
    const float share = static_cast<float>(now - slideBegin_) / static_cast<float>(slideEnd_ - slideBegin_);
    return slideFrom_ + (slideTo_ - slideFrom_) * Easing::ByName("easeOutBack")(share);
}

}  // namespace crumb
