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
constexpr const char* kNoMatchesPopup = "NoMatchesdPopup";
constexpr const char* kNoMatchesClone = "NoMatchesdPopup(Clone)";
// A board can be dead for good (no plain cookie to recolour, or no shape a
// line could take); after this many recolourings the regeneration gives up
// rather than hold the player on a frozen screen.
constexpr int kMaxRegenerations = 600;

// The ease of the swing, looked up by name only once.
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

bool Board::GetHintByRainbowItem() {
    hintSearch_.Read(*this);
    return hintSearch_.FindRainbow(*this, hintItems);
}

bool Board::GetHintByBreaker() {
    hintSearch_.Read(*this);
    return hintSearch_.FindBreakers(*this, hintItems);
}

std::vector<int>& Board::Shuffle(std::vector<int>& list) {
    for (auto k = static_cast<int>(list.size()); k >= 2; --k)
        std::swap(list[static_cast<std::size_t>(hint_.random.Range(0, k - 1))], list[static_cast<std::size_t>(k - 1)]);
    return list;
}

bool Board::GetHintByColor() {
    hintSearch_.Read(*this);
    return ColorHint();
}

// The colours in a new random order each time (from the hint's own generator).
bool Board::ColorHint() {
    hintColors_ = level_.usingColors;
    return hintSearch_.FindColor(*this, Shuffle(hintColors_), hintItems);
}

bool Board::FindHint() {
    hintSearch_.Read(*this);
    return hintSearch_.FindRainbow(*this, hintItems) || hintSearch_.FindBreakers(*this, hintItems) || ColorHint();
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
    if (services_.popups->IsOpen(kNoMatchesClone) || hint_.regenerationGaveUp) {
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
    slide_.To(-services_.hud->ScreenWorldWidth(), Now());
    co_await WaitSeconds(BoardSlide::kSeconds);
    NoMoveRegenerate();
    for (int tries = 1; !GetHintByColor(); ++tries) {
        if (tries == kMaxRegenerations) {
            Log().error("Level {}: no move after {} recolourings; the level ends as lost", level_.level, tries);
            hint_.regenerationGaveUp = true;
            break;
        }
        NoMoveRegenerate();
        co_await EndOfFrame{};
    }
    slide_.To(0.0f, Now());
    co_await WaitSeconds(BoardSlide::kSeconds);
    // A board no recolouring can give a move leaves the player nothing to
    // do: the level is lost, with the lose popup's choices (more moves on
    // such a board are recoloured again).
    if (hint_.regenerationGaveUp) Lose();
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

}  // namespace crumb
