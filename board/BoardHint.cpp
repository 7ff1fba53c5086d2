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

namespace {
// What the searches ask of a piece's type, in one look-up per cell.
struct HintKind {
    bool movable = false;  // before a cage is taken into account
    bool matchable = false;
    bool listed = false;  // a rainbow or a breaker: the searches keep lists of those
    bool rainbow = false;
};
constexpr std::array<HintKind, kItemTypeCount> kHintKinds = [] {
    std::array<HintKind, kItemTypeCount> kinds{};
    for (int k = 0; k < kItemTypeCount; ++k) {
        const auto type = static_cast<ITEM_TYPE>(k);
        const bool rainbow = type == ITEM_TYPE::COOKIE_RAINBOW;
        kinds[static_cast<std::size_t>(k)] = {Movable(type, false), Matchable(type), rainbow || IsBreaker(type), rainbow};
    }
    return kinds;
}();
HintKind HintKindOf(ITEM_TYPE type) {
    const auto k = static_cast<std::uint32_t>(type);
    return k < kHintKinds.size() ? kHintKinds[k] : HintKind{Movable(type, false), Matchable(type), IsBreaker(type), false};
}
}  // namespace

// The searches read each cell's colour, and whether its piece can move, from
// a copy made once per search. The copy has a margin of empty cells as wide
// as a move reaches, so the moves are read without bounds checks.
void Board::FillHintCells() {
    const int rows = level_.row, cols = level_.column, stride = cols + 2 * kHintMargin;
    const auto size = static_cast<std::size_t>((rows + 2 * kHintMargin) * stride);
    if (hintCells_.size() != size || hintStride_ != stride) {
        hintCells_.assign(size, HintCell{});
        hintStride_ = stride;
        for (std::size_t k = 0; k < kHintShapes.size(); ++k) {
            for (std::size_t p = 0; p < 3; ++p)
                hintShapeSteps_[k][p] = kHintShapes[k][p].di * stride + kHintShapes[k][p].dj;
            const HintOffset near = kHintShapes[k][1];  // the partner next to X
            hintShapeSide_[k] = near.dj < 0 ? 1u : near.dj > 0 ? 2u : near.di < 0 ? 4u : 8u;
        }
    }
    hintRainbows_.clear();
    hintBreakers_.clear();
    if (nodes.size() != static_cast<std::size_t>(std::max(0, level_.Cells()))) return;  // not laid out yet
    const Node* node = nodes.data();
    HintCell* const first = hintCells_.data();
    for (int i = 0; i < rows; ++i) {
        HintCell* cell = first + HintIndex(i, 0);
        for (HintCell* const end = cell + cols; cell != end; ++node, ++cell) {
            const Item* piece = node->item;
            if (!piece) {
                *cell = HintCell{};
                continue;
            }
            const HintKind kind = HintKindOf(piece->type);
            const bool caged = piece->node && piece->node->cage.type == CAGE_TYPE::CAGE_1;  // as Item::Movable
            const bool movable = kind.movable && !caged;
            const bool colored = kind.matchable && static_cast<unsigned>(piece->color) < 32u;
            *cell = HintCell{colored ? 1u << piece->color : 0u, movable};
            // Rainbows and breakers are few: one test passes the others.
            if (movable && kind.listed)
                (kind.rainbow ? hintRainbows_ : hintBreakers_).push_back(static_cast<int>(cell - first));
        }
    }
}

void Board::CheckHintNode(const Node* node, int color, bool needMove) {
    if (!node || !node->item) return;
    const Item& piece = *node->item;
    if (!piece.Matchable() || piece.color != color || (needMove && !piece.Movable())) return;
    hintItems.emplace_back(node->item);
}

bool Board::GetHintByRainbowItem() {
    FillHintCells();
    return RainbowHintInCells();
}

bool Board::GetHintByBreaker() {
    FillHintCells();
    return BreakerHintInCells();
}

// The board cell of a cell of the copy.
Node& Board::HintNode(int x) {
    const int i = x / hintStride_ - kHintMargin, j = x % hintStride_ - kHintMargin;
    return CellAt(i, j);
}

// A rainbow that can move, with a piece beside it that can move too.
bool Board::RainbowHintInCells() {
    const HintCell* cells = hintCells_.data();
    const int s = hintStride_;
    for (const int x : hintRainbows_)
        if (cells[x - 1].movable || cells[x + 1].movable || cells[x - s].movable || cells[x + s].movable) {
            hintItems.emplace_back(HintNode(x).item);
            return true;
        }
    return false;
}

// Two breakers side by side that can both move: the neighbour (left, right,
// top, bottom, the first that serves), then the breaker of the scanned cell.
bool Board::BreakerHintInCells() {
    const int s = hintStride_;
    const auto breaker = [this](int x) {
        return std::find(hintBreakers_.begin(), hintBreakers_.end(), x) != hintBreakers_.end();
    };
    for (const int x : hintBreakers_)
        for (const int side : {-1, 1, -s, s})
            if (breaker(x + side)) {
                hintItems.emplace_back(HintNode(x + side).item);
                hintItems.emplace_back(HintNode(x).item);
                return true;
            }
    return false;
}

// The moves that line up three through X, the cell a piece moves into: the
// piece that moves in, then its two partners, as offsets from X, in the order
// they are tried. The middle case comes after them.
const std::array<Board::HintMove, 12> Board::kHintShapes{{
    {{{1, 0}, {0, -1}, {0, -2}}},
    {{{-1, 0}, {0, -1}, {0, -2}}},
    {{{1, 0}, {0, 1}, {0, 2}}},
    {{{-1, 0}, {0, 1}, {0, 2}}},
    {{{0, 1}, {-1, 0}, {-2, 0}}},
    {{{0, 1}, {1, 0}, {2, 0}}},
    {{{0, -1}, {-1, 0}, {-2, 0}}},
    {{{0, -1}, {1, 0}, {2, 0}}},
    {{{0, -1}, {0, 1}, {0, 2}}},
    {{{0, 1}, {0, -1}, {0, -2}}},
    {{{-1, 0}, {1, 0}, {2, 0}}},
    {{{1, 0}, {-1, 0}, {-2, 0}}},
}};

// The first move of the colour that moves a piece into X.
bool Board::HintAt(int x, unsigned colorBit, HintMove& move) const {
    const HintCell* cells = hintCells_.data();
    const auto cell = [&](HintOffset o) -> const HintCell& { return cells[x + o.di * hintStride_ + o.dj]; };
    const auto holds = [&](HintOffset o) { return (cell(o).colorBit & colorBit) != 0; };
    const HintOffset left{0, -1}, right{0, 1}, up{-1, 0}, down{1, 0};
    // The partners of a line stand two in a row on one side of X: which
    // sides have them is read once for all the lines.
    const auto pairOn = [&](HintOffset o) { return holds(o) && holds({2 * o.di, 2 * o.dj}); };
    const unsigned sides = (pairOn(left) ? 1u : 0u) | (pairOn(right) ? 2u : 0u) | (pairOn(up) ? 4u : 0u) |
                           (pairOn(down) ? 8u : 0u);
    for (std::size_t k = 0; sides != 0 && k < kHintShapes.size(); ++k) {
        if (!(sides & hintShapeSide_[k])) continue;
        const HintCell& mover = cells[x + hintShapeSteps_[k][0]];
        if ((mover.colorBit & colorBit) && mover.movable) {
            move = kHintShapes[k];
            return true;
        }
    }
    // The middle case: X between two pieces of the colour, with a third
    // beside it that can move in.
    const bool l = holds(left), r = holds(right), t = holds(up), b = holds(down);
    const int across = l + r, along = t + b;
    if (across + along == 3 && across == 1) {
        const HintOffset side = l ? left : right;
        if (!cell(side).movable) return false;
        move = {side, up, down};
        return true;
    }
    if (across + along == 3 && across == 2) {
        const HintOffset side = t ? up : down;
        if (!cell(side).movable) return false;
        move = {left, right, side};
        return true;
    }
    if (across + along != 4) return false;
    if (cell(left).movable) move = {left, up, down};
    else if (cell(right).movable) move = {right, up, down};
    else if (cell(up).movable) move = {left, right, up};
    else if (cell(down).movable) move = {left, right, down};
    else return false;
    return true;
}

std::vector<int>& Board::Shuffle(std::vector<int>& list) {
    for (auto k = static_cast<int>(list.size()); k >= 2; --k)
        std::swap(list[static_cast<std::size_t>(hintRandom_.Range(0, k - 1))], list[static_cast<std::size_t>(k - 1)]);
    return list;
}

bool Board::GetHintByColor() {
    FillHintCells();
    return ColorHintInCells();
}

bool Board::ColorHintInCells() {
    hintColors_ = level_.usingColors;
    const HintCell* cells = hintCells_.data();
    const int s = hintStride_;
    // A cell with a piece that can move and one of the colour beside it is
    // searched; each such cell whose moves all fail empties hintItems, so
    // only a move found at the first such cell keeps what hintItems held.
    bool emptied = false;
    for (int c : Shuffle(hintColors_)) {
        if (c < 0 || c >= 32) continue;
        const unsigned colorBit = 1u << c;
        const auto bits = [cells](int at) { return cells[at].colorBit; };
        for (int k = 0; k < level_.column; ++k)
            for (int x = HintIndex(0, k), end = HintIndex(level_.row, k); x != end; x += s) {
                // The tests of the colour are taken together, without a
                // branch for each neighbour.
                const unsigned left = bits(x - 1), right = bits(x + 1), up = bits(x - s), down = bits(x + s);
                if (!cells[x].movable || !((left | right | up | down) & colorBit)) continue;
                // Every move, the middle case too, has two pieces of the
                // colour in line with X: both on one side or one on each side.
                const unsigned inLine = (left & (bits(x - 2) | right)) | (right & bits(x + 2)) |
                                        (up & (bits(x - 2 * s) | down)) | (down & bits(x + 2 * s));
                const bool twoInLine = (inLine & colorBit) != 0;
                HintMove move;
                if (!twoInLine || !HintAt(x, colorBit, move)) {
                    emptied = true;
                    continue;
                }
                if (emptied) hintItems.clear();
                const int r = x / s - kHintMargin;
                for (const HintOffset o : move) hintItems.emplace_back(CellAt(r + o.di, k + o.dj).item);
                return true;
            }
    }
    if (emptied) hintItems.clear();
    return false;
}

bool Board::FindHint() {
    FillHintCells();
    return RainbowHintInCells() || BreakerHintInCells() || ColorHintInCells();
}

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
    co_await SleepWhileState([this] { return state != GAME_STATE::WAITING_USER_SWAP; }, 0.1f);
    co_await SleepWhileState([this] { return lockSwap; }, 0.1f);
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
        piece->SetColor(level_.RandomColor(random_));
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
    co_await SleepWhileState([this] { return state != GAME_STATE::WAITING_USER_SWAP; }, 0.1f);
    co_await SleepWhileState([this] { return lockSwap; }, 0.1f);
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
