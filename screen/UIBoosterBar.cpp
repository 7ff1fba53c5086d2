#include "screen/UIBoosterBar.h"

#include "board/Board.h"
#include "board/Booster.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "model/Configure.h"
#include "ui/AnimatedButton.h"
#include "ui/UICanvas.h"

#include <string>

namespace crumb {
namespace {

// The buttons from left to right, in the order the tutorial counts them.
struct Kind {
    BOOSTER_TYPE type;
    const char* name;
    const char* picture;
    const char* popupClone;  // the purchase popup as it is found once open
};
constexpr Kind kKinds[] = {
    {BOOSTER_TYPE::SINGLE_BREAKER, "SingleBooster", "UI/Boosters/single", "SingleBoosterPopup(Clone)"},
    {BOOSTER_TYPE::ROW_BREAKER, "RowBooster", "UI/Boosters/row", "RowBoosterPopup(Clone)"},
    {BOOSTER_TYPE::COLUMN_BREAKER, "ColumnBooster", "UI/Boosters/column", "ColumnBoosterPopup(Clone)"},
    {BOOSTER_TYPE::RAINBOW_BREAKER, "RainbowBooster", "UI/Boosters/rainbow", "RainbowBoosterPopup(Clone)"},
    {BOOSTER_TYPE::OVEN_BREAKER, "OvenBooster", "UI/Boosters/oven", "OvenBoosterPopup(Clone)"},
};

int IndexOf(BOOSTER_TYPE type) {
    for (int k = 0; k < 5; ++k)
        if (kKinds[k].type == type) return k;
    return -1;
}

constexpr float kSlotSpacing = 132.0f;
constexpr Vec2 kButtonSize{116.0f, 116.0f};
constexpr Vec2 kBadgeAt{40.0f, -38.0f};
constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 0.7f};

void Show(const ObjectHandle& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

UIBoosterBar::UIBoosterBar(Board* board, BoardPopups* popups) : board_(board), popups_(popups) {}
UIBoosterBar::~UIBoosterBar() = default;

void UIBoosterBar::Awake() {
    if (!board_) return;
    Build();
    booster_ = std::make_unique<Booster>(*board_, this);
    booster_->SetUp();
    ShowBarIfUsed();
}

// The bar's rules refer to the board; they go while the board still stands.
void UIBoosterBar::OnDestroy() { booster_.reset(); }

void UIBoosterBar::Build() {
    Scene& scene = this->scene();
    GameObject& canvas = FindOrCreateCanvas(scene);
    GameObject* bar = scene.CreateObject(kObjectName, &canvas);
    bar_ = bar;
    AddImage(scene, *bar, "Panel", "UI/HUD/target_panel", {700, 160}, {0, kBarY});
    for (int k = 0; k < 5; ++k) BuildSlot(*bar, k);
}

// One slot: the button object holds the active mark, the icon and the stock
// badge; the lock of a slot not reached yet stands beside it on the bar.
void UIBoosterBar::BuildSlot(GameObject& bar, int index) {
    Scene& scene = this->scene();
    const Kind& kind = kKinds[index];
    Slot& slot = slots_[static_cast<std::size_t>(index)];
    const Vec2 at{(static_cast<float>(index) - 2.0f) * kSlotSpacing, kBarY + 4.0f};

    GameObject& button = *scene.CreateObject(kind.name, &bar);
    button.transform().localPosition = {at.x, at.y, 0.0f};
    AnimatedButton* pressable = button.AddComponent<AnimatedButton>();
    slot.button = pressable;
    const BOOSTER_TYPE type = kind.type;
    pressable->AddListener([bar = Handle<UIBoosterBar>(this), type] {
        if (bar) bar->Press(type);
    });

    // The glow of an active booster lies behind its icon.
    Image& mark = AddImage(scene, button, "Active", PictureOf(scene, Configure::BoosterActive()), {164, 164}, {0, 0});
    slot.active = &mark.gameObject();
    Show(slot.active, false);
    slot.icon = &AddImage(scene, button, "Icon", kind.picture, kButtonSize, {0, 0});

    Image& badge = AddImage(scene, button, "Badge", "UI/HUD/moves_background", {52, 52}, kBadgeAt);
    slot.badge = &badge.gameObject();
    slot.amount = &Outlined(AddText(scene, badge.gameObject(), "Amount", "0", 28, {0, 2}));
    Image& plus = AddImage(scene, button, "Plus", "UI/Icons/plus", {48, 48}, kBadgeAt);
    slot.plus = &plus.gameObject();
    Show(slot.plus, false);

    Image& lock = AddImage(scene, bar, kind.name + std::string("Lock"), "UI/Icons/lock", {72, 72}, at);
    slot.lock = &lock.gameObject();
    Show(slot.lock, false);
}

UIBoosterBar::Slot* UIBoosterBar::SlotOf(BOOSTER_TYPE type) {
    const int k = IndexOf(type);
    return k < 0 ? nullptr : &slots_[static_cast<std::size_t>(k)];
}

const UIBoosterBar::Slot* UIBoosterBar::SlotOf(BOOSTER_TYPE type) const {
    const int k = IndexOf(type);
    return k < 0 ? nullptr : &slots_[static_cast<std::size_t>(k)];
}

GameObject* UIBoosterBar::ButtonObject(BOOSTER_TYPE type) const {
    const Slot* slot = SlotOf(type);
    const AnimatedButton* button = slot ? slot->button.Get() : nullptr;
    return button ? &button->gameObject() : nullptr;
}

const Text* UIBoosterBar::AmountText(BOOSTER_TYPE type) const {
    const Slot* slot = SlotOf(type);
    return slot ? slot->amount.Get() : nullptr;
}

const GameObject* UIBoosterBar::ActiveMark(BOOSTER_TYPE type) const {
    const Slot* slot = SlotOf(type);
    return slot ? slot->active.Get() : nullptr;
}

// A level before the first booster shows no bar at all; once one is reached,
// the slots still to come show their lock.
void UIBoosterBar::ShowBarIfUsed() {
    bool any = false;
    for (const Kind& kind : kKinds) any = any || (booster_ && booster_->ButtonOf(kind.type).shown);
    Show(bar_, any);
}

void UIBoosterBar::Press(BOOSTER_TYPE type) {
    if (!booster_ || !board_) return;
    switch (type) {
        case BOOSTER_TYPE::SINGLE_BREAKER: booster_->SingleBoosterClick(); break;
        case BOOSTER_TYPE::ROW_BREAKER: booster_->RowBoosterClick(); break;
        case BOOSTER_TYPE::COLUMN_BREAKER: booster_->ColumnBoosterClick(); break;
        case BOOSTER_TYPE::RAINBOW_BREAKER: booster_->RainbowBoosterClick(); break;
        case BOOSTER_TYPE::OVEN_BREAKER: booster_->OvenBoosterClick(); break;
        default: return;
    }
    // An empty stock opens the purchase popup, and the board waits for it to
    // hand the turn back. Where this game has no such popup, waiting would
    // freeze the level, so the turn comes back at once.
    const char* popup = kKinds[IndexOf(type)].popupClone;
    if ((!popups_ || !popups_->IsOpen(popup)) && board_->ResumeAfterPurchase())
        Log().warn("Booster purchase popup {} is not available; the board carries on", popup);
}

void UIBoosterBar::ShowButton(BOOSTER_TYPE type, bool shown) {
    Slot* slot = SlotOf(type);
    if (!slot) return;
    if (AnimatedButton* button = slot->button.Get()) Show(&button->gameObject(), shown);
    Show(slot->lock, !shown);
}

void UIBoosterBar::ShowActiveMark(BOOSTER_TYPE type, bool shown) {
    if (Slot* slot = SlotOf(type)) Show(slot->active, shown);
}

// A button that cannot be pressed while another booster is active is greyed,
// so the player sees which one is waiting for a touch on the board.
void UIBoosterBar::SetInteractable(BOOSTER_TYPE type, bool interactable) {
    Slot* slot = SlotOf(type);
    if (!slot) return;
    if (AnimatedButton* button = slot->button.Get()) button->interactable = interactable;
    if (Image* icon = slot->icon.Get()) icon->color = interactable ? Color::White() : kDimmed;
}

// An empty stock shows a plus: pressing it offers to buy.
void UIBoosterBar::ShowAmount(BOOSTER_TYPE type, int amount) {
    Slot* slot = SlotOf(type);
    if (!slot) return;
    if (Text* text = slot->amount.Get()) text->text = std::to_string(amount);
    Show(slot->badge, amount > 0);
    Show(slot->plus, amount <= 0);
}

}  // namespace crumb
