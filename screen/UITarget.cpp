/*
 * Fills the target panel from four slots and counts each slot down as the game reports progress.
 * Awake sets up icons, labels and ticks once; UpdateTargetAmount then works on the labels alone.
 * Both reach their widgets through SlotAt, which maps slot numbers 1 to 4 to the matching handles.
 */
#include "screen/UITarget.h"

#include "engine/GameObject.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "ui/UICanvas.h"

#include <charconv>

namespace crumb {

std::array<UITargetSlot, 4> UITarget::SlotsOf(const LevelLoader& level) {
    return {{{level.target1Type, level.target1Amount, level.target1Color},
             {level.target2Type, level.target2Amount, level.target2Color},
             {level.target3Type, level.target3Amount, level.target3Color},
             {level.target4Type, level.target4Amount, level.target4Color}}};
}

// The colour matters only for cookies and collectibles; the other kinds have one picture each.
UITarget::Icon UITarget::IconFor(TARGET_TYPE type, int color) {
    switch (type) {
    case TARGET_TYPE::COOKIE: return {Configure::CookiePath(color), 1.0f};
    case TARGET_TYPE::MARSHMALLOW: return {Configure::Marshmallow(), 1.0f};
    case TARGET_TYPE::WAFFLE: return {Configure::Waffle1(), 0.75f};
    case TARGET_TYPE::COLLECTIBLE: return {Configure::CollectiblePath(color), 1.0f};
    case TARGET_TYPE::COLUMN_ROW_BREAKER: return {Configure::ColumnRowBreaker(), 0.0f};
    case TARGET_TYPE::BOMB_BREAKER: return {Configure::GenericBombBreaker(), 0.0f};
    case TARGET_TYPE::X_BREAKER: return {Configure::GenericXBreaker(), 0.0f};
    case TARGET_TYPE::CAGE: return {Configure::Cage1(), 0.75f};
    case TARGET_TYPE::RAINBOW: return {Configure::CookieRainbow(), 0.0f};
    case TARGET_TYPE::GINGERBREAD: return {Configure::GingerbreadGeneric(), 0.0f};
    case TARGET_TYPE::CHOCOLATE: return {Configure::Chocolate1(), 0.0f};
    case TARGET_TYPE::ROCK_CANDY: return {Configure::RockCandyGeneric(), 0.0f};
    default: return {};
    }
}

// The pointers lead to this component's own handles, so a Slot must not outlive it. An unknown
// number gives null pointers, which the caller has to test before use.
UITarget::Slot UITarget::SlotAt(int target) {
    switch (target) {
    case 1: return {&target1, &target1Amount, &target1Tick};
    case 2: return {&target2, &target2Amount, &target2Tick};
    case 3: return {&target3, &target3Amount, &target3Tick};
    case 4: return {&target4, &target4Amount, &target4Tick};
    default: return {nullptr, nullptr, nullptr};
    }
}

void UITarget::Awake() {
    for (int n = 1; n <= 4; ++n) {
        const UITargetSlot& level = slots_[static_cast<std::size_t>(n - 1)];
        const Slot slot = SlotAt(n);
        Image* icon = slot.icon->Get();
        // A range test on the enum: it relies on every kind that can be a target lying between
        // COOKIE and ROCK_CANDY.
        const bool shown = level.type >= TARGET_TYPE::COOKIE && level.type <= TARGET_TYPE::ROCK_CANDY;
        if (!shown) {
            // The parent is switched off rather than the icon, so whatever else hangs under it
            // disappears too.
            if (icon && icon->gameObject().parent()) icon->gameObject().parent()->SetActive(false);
            continue;
        }
        if (icon) icon->gameObject().SetActive(true);
        if (Text* amount = slot.amount->Get()) {
            amount->gameObject().SetActive(true);
            amount->text = std::to_string(level.amount);
        }
        if (Image* tick = slot.tick->Get()) tick->gameObject().SetActive(false);
        const Icon kind = IconFor(level.type, level.color);
        // With no picture for the kind or colour, the slot keeps the icon's present picture but
        // still shows its count.
        if (!icon || kind.path.empty()) continue;
        icon->picture = PictureOf(scene(), kind.path);
        if (kind.scale > 0.0f) icon->transform().localScale = {kind.scale, kind.scale, 0.0f};
    }
}

void UITarget::UpdateTargetAmount(int target) {
    const Slot slot = SlotAt(target);
    if (!slot.amount) return;
    Text* amount = slot.amount->Get();
    if (!amount) return;
    // Stays 0 if the label holds no number, because from_chars leaves its output untouched on a
    // failed parse; the slot then counts as done.
    int left = 0;
    const std::string& text = amount->text;
    std::from_chars(text.data(), text.data() + text.size(), left);
    --left;
    amount->text = std::to_string(left);
    // A label of "3" becomes "2" and stays; "1" becomes "0", is hidden, and the tick takes its
    // place.
    if (left <= 0) {
        amount->gameObject().SetActive(false);
        if (Image* tick = slot.tick->Get()) tick->gameObject().SetActive(true);
    }
}

}  // namespace crumb
