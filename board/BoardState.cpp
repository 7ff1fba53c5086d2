// Targets and their flying copies, missions, the popups of the level's start
// and of long cascades, and the settings button.
#include "board/Board.h"

#include "engine/Log.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <initializer_list>
#include <string>
#include <string_view>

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

int Board::ClaimTarget(TARGET_TYPE kind, int color) {
    if (!counted_.Counts(kind)) return 0;
    const bool byColor = kind == TARGET_TYPE::COOKIE || kind == TARGET_TYPE::COLLECTIBLE;
    for (int slot = 1; slot <= 4; ++slot) {
        const LevelTarget t = level_.Target(slot);
        if (t.type != kind || (byColor && t.color != color) || TargetLeft(slot) <= 0) continue;
        --TargetLeft(slot);
        return slot;
    }
    return 0;
}

namespace {
// A cookie's picture by colour: "Prefabs/Cookies/" and the colour's word; one
// of no colour has none.
constexpr std::array<const char*, maxColors + 1> kCookiePictures{
    "", "Prefabs/Cookies/blue", "Prefabs/Cookies/green", "Prefabs/Cookies/orange",
    "Prefabs/Cookies/purple", "Prefabs/Cookies/red", "Prefabs/Cookies/yellow"};
constexpr bool CookiePicturesFollowColorWords() {
    constexpr std::string_view folder = "Prefabs/Cookies/";
    for (int c = 1; c <= maxColors; ++c) {
        const std::string_view picture = kCookiePictures[static_cast<std::size_t>(c)];
        if (!picture.starts_with(folder) || picture.substr(folder.size()) != ColorWord(c)) return false;
    }
    return true;
}
static_assert(CookiePicturesFollowColorWords());

constexpr std::string_view CookiePicture(int color) {
    return color >= 1 && color <= maxColors ? kCookiePictures[static_cast<std::size_t>(color)] : "";
}
}  // namespace

// Most pieces break with no target open for them: the copy (its position) is
// made only for one that a target takes.
void Board::CollectItem(Item& item) {
    const ItemGroup group = GroupOf(item.type);
    if (!counted_.Counts(group)) return;
    const CountedAs counted = CountedPiece(group);
    const bool cookie = group == ItemGroup::COOKIE;
    const int slot = ClaimTarget(counted.target, cookie ? item.color : 0);
    if (slot == 0) return;
    const std::string_view sprite = cookie ? CookiePicture(item.color) : counted.sprite;
    StartCopy(slot, item.Position(), counted.copyName, sprite, {}, 1.0f);
}

void Board::CollectWaffle(const Node& node) {
    if (const int slot = ClaimTarget(TARGET_TYPE::WAFFLE, 0))
        StartCopy(slot, NodeLocalPosition(node.i, node.j), "Flying Waffle", "Prefabs/Items/waffle_1", {}, 0.75f);
}

void Board::CollectCage(const Node& node) {
    if (const int slot = ClaimTarget(TARGET_TYPE::CAGE, 0))
        StartCopy(slot, NodeLocalPosition(node.i, node.j), "Flying Cage", "Prefabs/Items/cage_1", {}, 0.75f);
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

void Board::StartCopy(int targetSlot, Vec3 from, const char* copyName, std::string_view sprite,
                      std::string_view spriteTail, float scale) {
    const std::uint32_t place =
        copies_.Start(targetSlot, from, copyName, sprite, spriteTail, scale, CurrentFixedStep() + 1);
    StartRoutine(FlyCopy(place));
}

std::int64_t Board::CurrentFixedStep() const { return game_.time().now() / kUnitsPerFixedStep; }

Routine Board::FlyCopy(std::uint32_t slot, RoutineName) {
    co_await NextFixedStep{};
    LaunchCopy(slot);
    // Sleep until the tick of the step before the landing, so the next fixed
    // step is the landing one.
    const GameTime& time = game_.time();
    const Tick beforeLanding = time.TickWhen((copies_.At(slot).landStep - 1) * kUnitsPerFixedStep);
    const Tick ticks = std::max<Tick>(1, beforeLanding - time.tick());
    co_await WaitSeconds(static_cast<float>(ticks) / kTicksPerSecond);
    co_await NextFixedStep{};
    LandCopy(slot);
}

void Board::LaunchCopy(std::uint32_t slot) {
    FlyingCopy& c = copies_.At(slot);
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
    services_.audio->Play("collectTarget");
    services_.hud->UpdateTargetAmount(copies_.At(slot).slot);
    copies_.Land(slot);
    --flyingItems;
}

// ---- Popups ----

Routine Board::StartTargetPopup(RoutineName) {
    SetState(GAME_STATE::OPENING_POPUP);
    co_await WaitSeconds(0.5f);
    services_.audio->Play("PopupTargetAudio");
    services_.popups->Open("TargetPopup");
    co_await WaitSeconds(1.0f);
    services_.popups->Close("TargetPopup(Clone)");
    co_await WaitSeconds(0.5f);
    SetState(GAME_STATE::WAITING_USER_SWAP);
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

// ---- The play state ----

namespace {
constexpr std::size_t kStates = 6;
constexpr std::size_t Index(GAME_STATE s) { return static_cast<std::size_t>(s); }

// [from][to]: the changes of the play state the rules make.
constexpr std::array<std::array<bool, kStates>, kStates> MakeStateChanges() {
    using S = GAME_STATE;
    std::array<std::array<bool, kStates>, kStates> t{};
    auto allow = [&t](S from, std::initializer_list<S> to) {
        for (S s : to) t[Index(from)][Index(s)] = true;
    };
    // Laid out: the opening popup, or straight to play for the tools.
    allow(S::PREPARING_LEVEL, {S::OPENING_POPUP, S::WAITING_USER_SWAP});
    // A popup (lost, settings, purchase, the bonus's start), a dead board, a rainbow.
    allow(S::WAITING_USER_SWAP, {S::OPENING_POPUP, S::NO_MATCHES_REGENERATING, S::DESTROYING_ITEMS});
    // The popup closes; the bonus goes on from its completed popup.
    allow(S::OPENING_POPUP, {S::WAITING_USER_SWAP, S::PRE_WIN_AUTO_PLAYING, S::DESTROYING_ITEMS});
    allow(S::PRE_WIN_AUTO_PLAYING, {S::OPENING_POPUP, S::DESTROYING_ITEMS});
    // Recoloured, or lost when no recolouring finds a move.
    allow(S::NO_MATCHES_REGENERATING, {S::WAITING_USER_SWAP, S::OPENING_POPUP, S::DESTROYING_ITEMS});
    // A rainbow's routines give back the state they found.
    allow(S::DESTROYING_ITEMS,
          {S::WAITING_USER_SWAP, S::OPENING_POPUP, S::PRE_WIN_AUTO_PLAYING, S::NO_MATCHES_REGENERATING});
    return t;
}
constexpr auto kStateChanges = MakeStateChanges();

constexpr const char* StateName(GAME_STATE s) {
    constexpr const char* names[kStates] = {"PREPARING_LEVEL", "WAITING_USER_SWAP", "PRE_WIN_AUTO_PLAYING",
                                            "OPENING_POPUP", "NO_MATCHES_REGENERATING", "DESTROYING_ITEMS"};
    return Index(s) < kStates ? names[Index(s)] : "?";
}
}  // namespace

bool Board::StateChangeAllowed(GAME_STATE from, GAME_STATE to) {
    return Index(from) < kStates && Index(to) < kStates && kStateChanges[Index(from)][Index(to)];
}

void Board::SetState(GAME_STATE to) {
    const GAME_STATE from = state_;
    if (from == to) return;
    Log().debug("Level {}: play state {} -> {}", level_.level, StateName(from), StateName(to));
    assert(StateChangeAllowed(from, to) && "a change of the play state that no rule makes");
    state_ = to;
}

void Board::BeginPlay() { SetState(GAME_STATE::WAITING_USER_SWAP); }

bool Board::ContinueAfterLoss(int moves) {
    if (!lost_ || state_ != GAME_STATE::OPENING_POPUP) return false;
    lost_ = false;
    moveLeft += moves;
    services_.hud->Set5Moves();
    SetState(GAME_STATE::WAITING_USER_SWAP);
    // The check that found no moves left its guard raised; a board that was
    // left dead is recoloured again.
    checkHintCall = 0;
    hint_.regenerationGaveUp = false;
    Hint();
    return true;
}

void Board::OpenPurchase(std::string_view popup) {
    SetState(GAME_STATE::OPENING_POPUP);
    purchaseOpen_ = true;
    services_.popups->Open(popup);
}

bool Board::ResumeAfterPurchase() {
    if (!purchaseOpen_) return false;
    purchaseOpen_ = false;
    SetState(GAME_STATE::WAITING_USER_SWAP);
    return true;
}

// ---- The in-level settings button ----
// Opening it is refused while a move is still being resolved: the cascade's
// end-of-turn check decides only in WAITING_USER_SWAP, and a popup opened in
// between would leave the last move without a decision.

bool Board::OpenSettings() {
    if (state != GAME_STATE::WAITING_USER_SWAP || lockSwap || matching > 0) return false;
    SetState(GAME_STATE::OPENING_POPUP);
    settingsOpen_ = true;
    services_.popups->Open("SettingPopup");
    return true;
}

void Board::CloseSettings() {
    if (!settingsOpen_) return;
    settingsOpen_ = false;
    services_.popups->Close("SettingPopup(Clone)");
    SetState(GAME_STATE::WAITING_USER_SWAP);
}

}  // namespace crumb
