/*
 * Runs the in-level booster buttons, from showing them to spending their stock. SetUp reveals the
 * buttons the level has reached; a click then opens a purchase popup, cancels the active booster
 * or activates the clicked one. The active booster lives in board.booster, which the board's touch
 * handling reads, while the marks and amounts are kept here and mirrored to the view. Once the
 * booster has been applied, BoosterComplete ends it and charges the stock.
 */
#include "board/Booster.h"

#include "board/Board.h"

#include <string>

namespace crumb {

Booster* Booster::instance = nullptr;

namespace {
// The in-level boosters in the order of the bar's buttons.
struct Kind {
    BOOSTER_TYPE type;
    int introducedOn;  // the level that teaches it; its button shows from there on
    const char* popup;
};
// A row's index is also the index of its button in buttons_ and the number given to
// AttachToBoosterBar. The loops here count to 5, so rows, buttons and loops must change together.
constexpr Kind kKinds[] = {
    {BOOSTER_TYPE::SINGLE_BREAKER, 7, "SingleBoosterPopup"},
    {BOOSTER_TYPE::ROW_BREAKER, 12, "RowBoosterPopup"},
    {BOOSTER_TYPE::COLUMN_BREAKER, 15, "ColumnBoosterPopup"},
    {BOOSTER_TYPE::RAINBOW_BREAKER, 18, "RainbowBoosterPopup"},
    {BOOSTER_TYPE::OVEN_BREAKER, 25, "OvenBoosterPopup"},
};

int IndexOf(BOOSTER_TYPE type) {
    for (int k = 0; k < 5; ++k)
        if (kKinds[k].type == type) return k;
    return -1;
}
}  // namespace

// Without a view, calls go to the bar's own noView_, so view_ is never null. An instance or board
// bar that is already set is kept.
Booster::Booster(Board& b, BoosterBarView* view) : board(b), view_(view ? view : &noView_) {
    if (!instance) instance = this;
    if (!board.boosterBar) board.boosterBar = this;
}

// Clears only the pointers that refer to this bar, so destroying a later one leaves the first
// registered.
Booster::~Booster() {
    if (instance == this) instance = nullptr;
    if (board.boosterBar == this) board.boosterBar = nullptr;
}

Booster::Button* Booster::Find(BOOSTER_TYPE type) {
    const int k = IndexOf(type);
    return k < 0 ? nullptr : &buttons_[static_cast<std::size_t>(k)];
}

const Booster::Button& Booster::ButtonOf(BOOSTER_TYPE type) const {
    // An unknown type gets a shared default button, which is not shown, rather than an invalid
    // reference.
    static const Button none{};
    const int k = IndexOf(type);
    return k < 0 ? none : buttons_[static_cast<std::size_t>(k)];
}

void Booster::ShowAmount(BOOSTER_TYPE type) {
    Button* button = Find(type);
    if (!button) return;
    button->amount = board.Stocks().Amount(type);
    view_->ShowAmount(type, button->amount);
}

void Booster::SetUp() {
    const int level = board.Level().level;
    for (int k = 0; k < 5; ++k) {
        const Kind& kind = kKinds[k];
        Button& button = buttons_[static_cast<std::size_t>(k)];
        // At level 12 the single and row buttons show, but only the row button, introduced there,
        // gets the tutorial help.
        button.shown = level >= kind.introducedOn;
        view_->ShowButton(kind.type, button.shown);
        if (button.shown) ShowAmount(kind.type);
        if (level == kind.introducedOn) board.TutorialHelp().AttachToBoosterBar(k);
    }
}

void Booster::Click(BOOSTER_TYPE type) {
    const Button* button = Find(type);
    if (!button || !button->shown || !button->interactable) return;
    if (board.state != GAME_STATE::WAITING_USER_SWAP || board.lockSwap) return;
    board.Audio().Play("ButtonClickAudio");
    // The oven's swap is free: the pieces its first wave breaks score nothing.
    board.dropTime = type == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    const int level = board.Level().level;
    if (level == kKinds[IndexOf(type)].introducedOn) {
        Help& help = board.TutorialHelp();
        help.Hide();
        // Only the first step advances, so clicking the button again does not show the second step
        // twice.
        if (help.step == 1) {
            const std::string number = std::to_string(level);
            help.ShowSecondStep("Prefabs/PlayScene/Help/Level" + number + "Step2", "Level " + number + " Step 2");
            help.step = 2;
        }
    }
    // An empty stock comes first and leads to the popup. Otherwise an active booster means this
    // click cancels it, since ActiveBooster has disabled the other buttons.
    if (board.Stocks().Amount(type) <= 0) ShowPopup(type);
    else if (board.booster != BOOSTER_TYPE::NONE) CancelBooster(type);
    else ActiveBooster(type);
}

void Booster::ShowPopup(BOOSTER_TYPE check) {
    const int k = IndexOf(check);
    if (k < 0) return;
    board.OpenPurchase(kKinds[k].popup);
}

void Booster::SetOthersInteractable(BOOSTER_TYPE check, bool interactable) {
    for (int k = 0; k < 5; ++k) {
        if (kKinds[k].type == check) continue;
        buttons_[static_cast<std::size_t>(k)].interactable = interactable;
        view_->SetInteractable(kKinds[k].type, interactable);
    }
}

void Booster::ActiveBooster(BOOSTER_TYPE check) {
    Button* button = Find(check);
    if (!button) return;
    board.booster = check;
    button->active = true;
    view_->ShowActiveMark(check, true);
    SetOthersInteractable(check, false);
}

void Booster::CancelBooster(BOOSTER_TYPE check) {
    Button* button = Find(check);
    if (!button) return;
    board.booster = BOOSTER_TYPE::NONE;
    button->active = false;
    view_->ShowActiveMark(check, false);
    SetOthersInteractable(check, true);
    // An oven cancelled after its first touch leaves no marked cell behind.
    if (check == BOOSTER_TYPE::OVEN_BREAKER) {
        // The remembered piece may have gone or lost its cell since the touch, so both are checked
        // before the mark is removed.
        if (Item* first = board.ovenTouchItem.Get(); first && first->node) first->node->RemoveOvenBoosterActive();
        board.ovenTouchItem = {};
    }
}

void Booster::BoosterComplete() {
    // Copied first, because CancelBooster resets board.booster to NONE and the type is still
    // needed to charge the stock.
    const BOOSTER_TYPE used = board.booster;
    if (IndexOf(used) < 0) return;
    CancelBooster(used);
    if (board.SpendBooster(used)) ShowAmount(used);
}

}  // namespace crumb
