// Hints: the search for a possible move, the idle cycle that shakes it, and
// the regeneration of a board on which no move is left.
#include "board/Board.h"

#include "engine/Easing.h"
#include "engine/Log.h"
#include "engine/TweenCurves.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// The ease of the swing and of the slide, looked up by name only once.
float EaseOutBack(float share) {
    static const EaseFunction ease = Easing::ByName("easeOutBack");
    return ease(share);
}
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
    const float left = 1.0f - std::clamp(EaseOutBack(share), 0.0f, 1.0f);
    return kShakeDegrees * left * ShakePattern(slot, tick).z;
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
// What the searches ask of a piece's type.
struct HintKind {
    bool movable = false;  // before a cage is taken into account
    bool matchable = false;
    bool listed = false;  // a rainbow or a breaker: the searches keep lists of those
    bool rainbow = false;
};
HintKind HintKindOf(ITEM_TYPE type) {
    const bool rainbow = type == ITEM_TYPE::COOKIE_RAINBOW;
    return {Movable(type, false), Matchable(type), rainbow || IsBreaker(type), rainbow};
}
}  // namespace

// The searches read each cell's colour, and whether its piece can move, from
// bit columns made once per search. The colour search then tests a whole
// column of one colour with a few shifts and ands.
void Board::FillHintCells() {
    const int rows = level_.row, cols = level_.column, stride = cols + 2 * kHintMargin;
    const int bands = std::max(1, (rows + kHintBandRows - 1) / kHintBandRows);
    if (hintColorsSeen_ != level_.usingColors || hintStride_ != stride) {
        hintColorsSeen_ = level_.usingColors;
        hintStride_ = stride;
        // One row for the movable pieces, one per colour searched, one for the rest.
        hintColorAt_.fill(-1);
        int colourRows = 0;
        for (const int c : level_.usingColors)
            if (c >= 0 && c < 32 && hintColorAt_[static_cast<std::size_t>(c)] < 0)
                hintColorAt_[static_cast<std::size_t>(c)] = ++colourRows * stride;
        hintRows_ = colourRows + 2;
        for (int& at : hintColorAt_)
            if (at < 0) at = (hintRows_ - 1) * stride;
        for (std::size_t k = 0; k < kHintShapes.size(); ++k) {
            const HintOffset near = kHintShapes[k][1];  // the partner next to X
            hintShapeSide_[k] = near.dj < 0 ? 1u : near.dj > 0 ? 2u : near.di < 0 ? 4u : 8u;
        }
    }
    const int otherAt = (hintRows_ - 1) * stride;
    const auto size = static_cast<std::size_t>(bands * hintRows_ * stride);
    if (hintWords_.size() != size) hintWords_.assign(size, 0);
    hintRainbows_.clear();
    hintBreakers_.clear();
    if (nodes.size() != static_cast<std::size_t>(std::max(0, level_.Cells()))) return;  // not laid out yet
    std::fill(hintWords_.begin(), hintWords_.end(), 0);
    if (bands == 1 && FillHintFromColumns()) return;
    const Node* node = nodes.data();
    for (int i = 0; i < rows; ++i) {
        const int band = i / kHintBandRows;
        const std::uint64_t bit = 1ull << (i - band * kHintBandRows + kHintMargin);
        std::uint64_t* word = hintWords_.data() + band * hintRows_ * stride + kHintMargin;
        const Node* const rowStart = node;
        for (const Node* const end = node + cols; node != end; ++node, ++word) {
            const Item* piece = node->item;
            if (!piece) continue;
            const HintKind kind = HintKindOf(piece->type);
            const Node* home = piece->node;
            const bool movable = kind.movable && !(home && home->cage.type == CAGE_TYPE::CAGE_1);  // as Item::Movable
            const auto color = static_cast<unsigned>(piece->color);
            word[0] |= movable ? bit : 0;
            word[kind.matchable && color < 32u ? hintColorAt_[color] : otherAt] |= bit;
            // Rainbows and breakers are few: one test passes the others.
            if (movable && kind.listed)
                (kind.rainbow ? hintRainbows_ : hintBreakers_).push_back(HintIndex(i, static_cast<int>(node - rowStart)));
        }
    }
    if (bands > 1) JoinHintBands(bands);
}

// The board keeps its column bitboards: a board of one band copies them.
bool Board::FillHintFromColumns() {
    const CellRows& cells = CellWords();
    const int rows = level_.row, cols = level_.column;
    if (cols >= 64 || !cells.ColumnsFit()) return false;
    std::uint64_t* const words = hintWords_.data() + kHintMargin;
    for (int j = 0; j < cols; ++j) words[j] = cells.MovableColumn(j) << kHintMargin;
    // A colour searched past those with column masks is held by no piece.
    for (const int c : level_.usingColors)
        if (c >= 0 && c < CellRows::kColumnColors)
            for (int j = 0; j < cols; ++j)
                words[hintColorAt_[static_cast<std::size_t>(c)] + j] = cells.ColorColumn(c, j) << kHintMargin;
    for (int i = 0; i < rows; ++i) {
        const CellRows::Kinds& kinds = cells.KindsOf(i);
        for (std::uint64_t listed = (kinds.rainbow | kinds.breaker) & kinds.movable; listed != 0; listed &= listed - 1) {
            const int j = std::countr_zero(listed);
            (kinds.rainbow >> j & 1 ? hintRainbows_ : hintBreakers_).push_back(HintIndex(i, j));
        }
    }
    return true;
}

// A band's margin bits take the last rows of the band above and the first
// rows of the band below.
void Board::JoinHintBands(int bands) {
    const auto block = static_cast<std::size_t>(hintRows_ * hintStride_);
    constexpr std::uint64_t kEdge = (1ull << kHintMargin) - 1;
    for (int band = 1; band < bands; ++band) {
        std::uint64_t* const below = hintWords_.data() + static_cast<std::size_t>(band) * block;
        std::uint64_t* const above = below - block;
        for (std::size_t w = 0; w < block; ++w) {
            below[w] |= above[w] >> kHintBandRows & kEdge;
            above[w] |= (below[w] >> kHintMargin & kEdge) << (kHintBandRows + kHintMargin);
        }
    }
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

// Whether a piece stands at (i, j) that can move; nothing outside the board can.
bool Board::HintMovableAt(int i, int j) const {
    if (i < 0 || j < 0 || i >= level_.row || j >= level_.column) return false;
    const int band = i / kHintBandRows;
    const std::uint64_t word = hintWords_[static_cast<std::size_t>(band * hintRows_ * hintStride_ + j + kHintMargin)];
    return (word >> (i - band * kHintBandRows + kHintMargin) & 1u) != 0;
}

// A rainbow that can move, with a piece beside it that can move too.
bool Board::RainbowHintInCells() {
    for (const int x : hintRainbows_) {
        const int i = x / hintStride_ - kHintMargin, j = x % hintStride_ - kHintMargin;
        if (HintMovableAt(i, j - 1) || HintMovableAt(i, j + 1) || HintMovableAt(i - 1, j) || HintMovableAt(i + 1, j)) {
            hintItems.emplace_back(HintNode(x).item);
            return true;
        }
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

// The first move of the colour that moves a piece into X, the cell at `bit`
// of the column whose masks `colour` and `movable` point at.
bool Board::HintAt(const std::uint64_t* colour, const std::uint64_t* movable, int bit, HintMove& move) const {
    const auto holds = [&](HintOffset o) { return (colour[o.dj] >> (bit + o.di) & 1u) != 0; };
    const auto canMove = [&](HintOffset o) { return (movable[o.dj] >> (bit + o.di) & 1u) != 0; };
    const HintOffset left{0, -1}, right{0, 1}, up{-1, 0}, down{1, 0};
    // The partners of a line stand two in a row on one side of X: which
    // sides have them is read once for all the lines.
    const auto pairOn = [&](HintOffset o) { return holds(o) && holds({2 * o.di, 2 * o.dj}); };
    const unsigned sides = (pairOn(left) ? 1u : 0u) | (pairOn(right) ? 2u : 0u) | (pairOn(up) ? 4u : 0u) |
                           (pairOn(down) ? 8u : 0u);
    for (std::size_t k = 0; sides != 0 && k < kHintShapes.size(); ++k) {
        if (!(sides & hintShapeSide_[k])) continue;
        if (holds(kHintShapes[k][0]) && canMove(kHintShapes[k][0])) {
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
        if (!canMove(side)) return false;
        move = {side, up, down};
        return true;
    }
    if (across + along == 3 && across == 2) {
        const HintOffset side = t ? up : down;
        if (!canMove(side)) return false;
        move = {left, right, side};
        return true;
    }
    if (across + along != 4) return false;
    if (canMove(left)) move = {left, up, down};
    else if (canMove(right)) move = {right, up, down};
    else if (canMove(up)) move = {left, right, up};
    else if (canMove(down)) move = {left, right, down};
    else return false;
    return true;
}

namespace {
// The cells of a column that a piece of the colour can move into to line up
// three: where HintAt finds a move, for the whole column at once. `colour`
// and `movable` point at the column's masks, [-2] to [2] the columns around.
std::uint64_t MovesInto(const std::uint64_t* colour, const std::uint64_t* movable) {
    const std::uint64_t here = colour[0], left = colour[-1], right = colour[1];
    const std::uint64_t up = here << 1, down = here >> 1;
    // The pieces of the colour beside X that can move into it.
    const std::uint64_t fromLeft = left & movable[-1], fromRight = right & movable[1];
    const std::uint64_t fromUp = (here & movable[0]) << 1, fromDown = (here & movable[0]) >> 1;
    // Two of the colour on one side, the third moving in from another side.
    const std::uint64_t lines = (left & colour[-2] & (fromDown | fromUp | fromRight)) |
                                (right & colour[2] & (fromDown | fromUp | fromLeft)) |
                                (up & here << 2 & (fromRight | fromLeft | fromDown)) |
                                (down & here >> 2 & (fromRight | fromLeft | fromUp));
    // The middle case: X between two of the colour, a third beside it moving
    // in; with three beside X it is the odd one that must move.
    const std::uint64_t across = (left ^ right) & up & down & (fromLeft | fromRight);
    const std::uint64_t along = (up ^ down) & left & right & (fromUp | fromDown);
    const std::uint64_t all = left & right & up & down & (fromLeft | fromRight | fromUp | fromDown);
    return lines | across | along | all;
}
}  // namespace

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
    const int s = hintStride_, bands = std::max(1, (level_.row + kHintBandRows - 1) / kHintBandRows);
    const auto block = static_cast<std::size_t>(hintRows_ * s);
    constexpr std::uint64_t kBandBits = ((1ull << kHintBandRows) - 1) << kHintMargin;
    // A cell with a piece that can move and one of the colour beside it is
    // searched; each such cell whose moves all fail empties hintItems, so
    // only a move found at the first such cell keeps what hintItems held.
    bool emptied = false;
    for (int c : Shuffle(hintColors_)) {
        if (c < 0 || c >= 32) continue;
        const int row = hintColorAt_[static_cast<std::size_t>(c)];
        for (int k = 0; k < level_.column; ++k)
            for (int band = 0; band < bands; ++band) {
                const std::uint64_t* const movable = hintWords_.data() + static_cast<std::size_t>(band) * block + k + kHintMargin;
                const std::uint64_t* const colour = movable + row;
                const std::uint64_t here = colour[0], near = colour[-1] | colour[1] | here << 1 | here >> 1;
                // The margin bits are other bands' rows: those bands search them.
                const std::uint64_t searched = movable[0] & kBandBits & near;
                if (!searched) continue;
                for (std::uint64_t open = searched & MovesInto(colour, movable); open != 0; open &= open - 1) {
                    const int bit = std::countr_zero(open);
                    HintMove move;
                    if (!HintAt(colour, movable, bit, move)) continue;
                    const std::uint64_t before = searched & ((1ull << bit) - 1);
                    if (emptied || before != 0) hintItems.clear();
                    const int r = band * kHintBandRows + bit - kHintMargin;
                    for (const HintOffset o : move) hintItems.emplace_back(CellAt(r + o.di, k + o.dj).item);
                    return true;
                }
                emptied = true;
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

// A check, or a display, that is already running would make a new one end
// at its guard at once: then none is made.
void Board::Hint() {
    if (checkHintCall < 1) StartHintRoutine(CheckHint());
}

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
        if (showHintCall < 1) StartHintRoutine(ShowHint());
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
    SetState(GAME_STATE::NO_MATCHES_REGENERATING);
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
            Log().error("Level {}: no move after {} recolourings; the level ends as lost", level_.level, tries);
            regenerationGaveUp_ = true;
            break;
        }
        NoMoveRegenerate();
        co_await EndOfFrame{};
    }
    SlideTo(0.0f);
    co_await WaitSeconds(kSlideSeconds);
    // A board no recolouring can give a move leaves the player nothing to
    // do: the level is lost, with the lose popup's choices (more moves on
    // such a board are recoloured again).
    if (regenerationGaveUp_) Lose();
    else SetState(GAME_STATE::WAITING_USER_SWAP);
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
    // Every piece stops turning; the hint's own pieces then start their shake.
    for (Node& node : nodes)
        if (node.item) node.item->shakeBegin = node.item->settleBegin = -1;
    for (const ItemRef& ref : hintItems)
        if (Item* piece = ref.Get()) {
            piece->settleBegin = -1;
            piece->shakeBegin = now;
            piece->shakeEnd = now + TicksFor(kShakeSeconds);
        }
    if (!hintItems.empty()) co_await WaitSeconds(1.5f);
    --showHintCall;
    Hint();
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
    return slideFrom_ + (slideTo_ - slideFrom_) * EaseOutBack(share);
}

}  // namespace crumb
