// Targets and their flying copies, missions, the popups of the level's start
// and of long cascades, and the settings button.
#include "board/Board.h"

#include <algorithm>
#include <string>

namespace crumb {

int& Board::TargetLeft(int slot) {
    switch (slot) {
    case 1: return target1Left;
    case 2: return target2Left;
    case 3: return target3Left;
    default: return target4Left;
    }
}

int Board::TargetLeft(int slot) const { return const_cast<Board*>(this)->TargetLeft(slot); }

// ---- Target accounting ----

void Board::OfferToTargets(TARGET_TYPE kind, int color, Vec3 position, const char* copyName, std::string sprite,
                           float scale) {
    const bool byColor = kind == TARGET_TYPE::COOKIE || kind == TARGET_TYPE::COLLECTIBLE;
    for (int slot = 1; slot <= 4; ++slot) {
        const BoardTarget& t = level_.targets[static_cast<std::size_t>(slot - 1)];
        if (t.type != kind || (byColor && t.color != color) || TargetLeft(slot) <= 0) continue;
        --TargetLeft(slot);
        FlyingCopy copy;
        copy.name = copyName;
        copy.sprite = std::move(sprite);
        copy.scale = scale;
        copy.slot = slot;
        copy.from = position;
        StartCopy(std::move(copy));
        return;
    }
}

void Board::CollectItem(Item& item) {
    const Vec3 at = item.Position();
    const ITEM_TYPE t = item.type;
    if (IsCookie(t)) {
        const std::string_view word = ColorWord(item.color);
        OfferToTargets(TARGET_TYPE::COOKIE, item.color, at, "Flying Cookie",
                       word.empty() ? std::string() : "Prefabs/Cookies/" + std::string(word), 1.0f);
    } else if (IsGingerbread(t)) {
        OfferToTargets(TARGET_TYPE::GINGERBREAD, 0, at, "Flying Gingerbread", "Prefabs/Items/gingerbread_generic", 1.0f);
    } else if (IsMarshmallow(t)) {
        OfferToTargets(TARGET_TYPE::MARSHMALLOW, 0, at, "Flying Marshmallow", "Prefabs/Items/marshmallow", 1.0f);
    } else if (IsChocolate(t)) {
        OfferToTargets(TARGET_TYPE::CHOCOLATE, 0, at, "Flying Chocolate", "Prefabs/Items/chocolate_1", 1.0f);
    } else if (IsColumnBreaker(t) || IsRowBreaker(t)) {
        OfferToTargets(TARGET_TYPE::COLUMN_ROW_BREAKER, 0, at, "Flying Column Row Breaker",
                       "Prefabs/Items/column_row_breaker", 1.0f);
    } else if (IsBombBreaker(t)) {
        OfferToTargets(TARGET_TYPE::BOMB_BREAKER, 0, at, "Flying Bomb Breaker", "Prefabs/Items/generic_bomb_breaker",
                       1.0f);
    } else if (IsXBreaker(t)) {
        OfferToTargets(TARGET_TYPE::X_BREAKER, 0, at, "Flying X Breaker", "Prefabs/Items/generic_x_breaker", 1.0f);
    } else if (IsRainbow(t)) {
        OfferToTargets(TARGET_TYPE::RAINBOW, 0, at, "Flying Rainbow", "Prefabs/Cookies/rainbow", 1.0f);
    } else if (IsRockCandy(t)) {
        OfferToTargets(TARGET_TYPE::ROCK_CANDY, 0, at, "Flying Rock Candy", "Prefabs/Items/rock_candy_generic", 1.0f);
    }
}

void Board::CollectWaffle(const Node& node) {
    OfferToTargets(TARGET_TYPE::WAFFLE, 0, NodeLocalPosition(node.i, node.j), "Flying Waffle", "Prefabs/Items/waffle_1",
                   0.75f);
}

void Board::CollectCage(const Node& node) {
    OfferToTargets(TARGET_TYPE::CAGE, 0, NodeLocalPosition(node.i, node.j), "Flying Cage", "Prefabs/Items/cage_1",
                   0.75f);
}

void Board::CheckMission(const Item& item) {
    const ITEM_TYPE t = item.type;
    const int c = ColorOf(t);
    int mission = 0;
    if (IsCookie(t)) mission = c;
    else if (IsRowBreaker(t)) mission = c + 6;
    else if (IsColumnBreaker(t)) mission = c + 12;
    else if (IsBombBreaker(t)) mission = c + 18;
    if (mission != 0) services_.missions->AddProgress(mission, 1, false);
}

// ---- Flying copies ----
// A copy's flight is decided when it starts: it launches at the next fixed
// step and lands at the fixed step after the first one at which 0.4 x speed
// seconds have passed. Its routine sleeps through the flight and wakes only for
// the landing; the position in between is a curve read from the step.

void Board::StartCopy(FlyingCopy copy) {
    ++flyingCopiesStarted_;
    std::uint32_t slot;
    if (!freeCopies_.empty()) {
        slot = freeCopies_.back();
        freeCopies_.pop_back();
        copy.generation = copies_[slot].generation + 1;
        copies_[slot] = std::move(copy);
    } else {
        slot = static_cast<std::uint32_t>(copies_.size());
        copies_.push_back(std::move(copy));
    }
    FlyingCopy& c = copies_[slot];
    c.alive = true;
    c.firstStep = c.landStep = CurrentFixedStep() + 1;  // until launched
    StartRoutine(FlyCopy(slot));
}

std::int64_t Board::CurrentFixedStep() const { return game_.time().now() / kUnitsPerFixedStep; }

Routine Board::FlyCopy(std::uint32_t slot, RoutineName) {
    co_await NextFixedStep{};
    LaunchCopy(slot);
    // Sleep until the tick of the step before the landing, so the next fixed
    // step is the landing one.
    const GameTime& time = game_.time();
    const Tick beforeLanding = time.TickWhen((copies_[slot].landStep - 1) * kUnitsPerFixedStep);
    const Tick ticks = std::max<Tick>(1, beforeLanding - time.tick());
    co_await WaitSeconds(static_cast<float>(ticks) / kTicksPerSecond);
    co_await NextFixedStep{};
    LandCopy(slot);
}

void Board::LaunchCopy(std::uint32_t slot) {
    FlyingCopy& c = copies_[slot];
    ++flyingItems;
    c.firstStep = CurrentFixedStep();
    c.bend = {random_.Range(-2.0f, 2.0f), random_.Range(-1.0f, 0.0f), 0.0f};
    c.to = services_.hud->TargetIconPosition(c.slot);
    c.speed = 2.0f + 0.25f * static_cast<float>(flyingItems);
    // d = elapsed / speed reaches 0.4 after 20 x speed steps of 0.02 s.
    const std::int64_t steps = 40 + 5 * static_cast<std::int64_t>(flyingItems);
    c.landStep = c.firstStep + steps + 1;
}

void Board::LandCopy(std::uint32_t slot) {
    FlyingCopy& c = copies_[slot];
    services_.audio->Play("collectTarget");
    services_.hud->UpdateTargetAmount(c.slot);
    c.alive = false;
    freeCopies_.push_back(slot);
    --flyingItems;
}

namespace {
// A curve through three keys at 0, 0.2 and 0.4 with flat ends and a smooth
// middle (its tangent the slope from the first key to the last).
float Curve(float a, float b, float c, float d) {
    const float tangent = (c - a) / 0.4f;
    auto hermite = [](float p0, float m0, float p1, float m1, float t, float h) {
        const float t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * h * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * h * m1;
    };
    if (d <= 0.0f) return a;
    if (d >= 0.4f) return c;
    if (d < 0.2f) return hermite(a, 0.0f, b, tangent, d / 0.2f, 0.2f);
    return hermite(b, tangent, c, 0.0f, (d - 0.2f) / 0.2f, 0.2f);
}
}  // namespace

Vec3 FlyingCopy::PositionAtStep(std::int64_t step) const {
    const float d = static_cast<float>(step - firstStep) * kFixedStepSeconds / speed;
    return {Curve(from.x, from.x + bend.x, to.x, d), Curve(from.y, from.y + bend.y, to.y, d), 0.0f};
}

// ---- Popups ----

Routine Board::StartTargetPopup(RoutineName) {
    state = GAME_STATE::OPENING_POPUP;
    co_await WaitSeconds(0.5f);
    services_.audio->Play("PopupTargetAudio");
    services_.popups->Open("TargetPopup");
    co_await WaitSeconds(1.0f);
    services_.popups->Close("TargetPopup(Clone)");
    co_await WaitSeconds(0.5f);
    state = GAME_STATE::WAITING_USER_SWAP;
    if (services_.help->help) services_.help->Show();
    else Hint();
    if (settings_.beginFiveMoves) StartRoutine(Plus5MovesPopup());
}

Routine Board::Plus5MovesPopup(RoutineName) {
    settings_.beginFiveMoves = false;
    services_.popups->Open("Plus5MovesPopup");
    co_await WaitSeconds(1.0f);
    services_.popups->Close("Plus5MovesPopup(Clone)");
}

void Board::ShowInspiringPopup() {
    static constexpr const char* kClips[] = {"amazing", "exellent", "great"};
    const int r = random_.Range(0, 2);
    services_.audio->Play(kClips[r]);
    StartRoutine(InspiringPopup(r));
}

Routine Board::InspiringPopup(int encouraging, RoutineName) {
    static constexpr const char* kPopups[] = {"AmazingPopup", "ExcellentPopup", "GreatPopup"};
    static constexpr const char* kClones[] = {"AmazingPopup(Clone)", "ExcellentPopup(Clone)", "GreatPopup(Clone)"};
    if (showingInspiringPopup) {
        co_await NextFrame{};
    } else {
        showingInspiringPopup = true;
    }
    services_.popups->Open(kPopups[encouraging]);
    co_await WaitSeconds(1.0f);
    services_.popups->Close(kClones[encouraging]);
    co_await WaitSeconds(1.0f);
    showingInspiringPopup = false;
}

Routine Board::ShowPopupAds(RoutineName) { co_await WaitSeconds(0.1f); }

// ---- The in-level settings button ----
// Opening it is refused while a move is still being resolved: the cascade's
// end-of-turn check decides only in WAITING_USER_SWAP, and a popup opened in
// between would leave the last move without a decision.

bool Board::OpenSettings() {
    if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap || matching > 0) return false;
    state = GAME_STATE::OPENING_POPUP;
    settingsOpen_ = true;
    services_.popups->Open("SettingPopup");
    return true;
}

void Board::CloseSettings() {
    if (!settingsOpen_) return;
    settingsOpen_ = false;
    services_.popups->Close("SettingPopup(Clone)");
    state = GAME_STATE::WAITING_USER_SWAP;
}

}  // namespace crumb
