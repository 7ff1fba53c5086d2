/*
 * Fills the popup shown before a level and starts the level from it. Start takes level, cake and
 * target from LevelLoader, clears the booster selection and then draws the three begin-booster
 * slots. The selection is kept as flags in the shared Configure, not in the popup, so it outlasts
 * the popup; a slot's tick mirrors its flag. A press on a slot toggles the flag or, with no stock,
 * opens the purchase popup, which reports back through ShowBought. Play checks the lives before it
 * starts the transition.
 */
#include "map/UILevelPopup.h"

#include "map/MapScene.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "level/LevelLoader.h"
#include "map/BoosterShop.h"
#include "map/MapWidgets.h"
#include "model/Configure.h"
#include "model/UIServices.h"
#include "progress/GameData.h"
#include "progress/Lives.h"
#include "ui/PopupOpener.h"
#include "ui/TextWrap.h"
#include "ui/Transition.h"

namespace crumb {
namespace {

constexpr std::size_t kTargetLineLength = 30;

int UnlockLevel(const Configure& c, int slot) {
    switch (slot) {
    case 1: return c.beginFiveMovesLevel;
    case 2: return c.beginRainbowLevel;
    case 3: return c.beginBombBreakerLevel;
    default: return 0;
    }
}

// Calls SetActive only when the state really changes, and accepts an empty handle.
void Show(const ObjectHandle& object, bool shown) {
    if (GameObject* o = object.Get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

std::string UILevelPopup::CakePath(int cake) {
    // Cake 3 gives "cake_3_4"; 0 or less, as when no loader exists, falls back to the first cake.
    return Configure::Cake(cake < 1 ? "cake_1_4" : "cake_" + std::to_string(cake) + "_4");
}

// Points into the shared Configure, so writing through it changes the selection itself. Null means
// no Configure or a slot outside 1 to 3, and callers must check for it.
bool* UILevelPopup::Flag(int slot) const {
    Configure* c = Configure::instance;
    if (!c) return nullptr;
    switch (slot) {
    case 1: return &c->beginFiveMoves;
    case 2: return &c->beginRainbow;
    case 3: return &c->beginBombBreaker;
    default: return nullptr;
    }
}

void UILevelPopup::Start() {
    const LevelLoader* loader = LevelLoader::instance;
    const int level = loader ? loader->level : 0;
    if (Text* text = levelText.Get()) text->text = "Level " + std::to_string(level);
    // Flags left from an earlier level are cleared before ShowSlot hides the ticks, so both begin
    // as unselected.
    for (int slot = 1; slot <= 3; ++slot)
        if (bool* flag = Flag(slot)) *flag = false;
    const int stars = GameData::instance ? GameData::instance->GetLevelStar(level) : 0;
    Handle<Image>* marks[] = {&star1, &star2, &star3};
    for (int n = 0; n < 3; ++n)
        if (Image* star = marks[n]->Get()) star->gameObject().SetActive(n < stars);
    if (Image* picture = cake.Get()) picture->picture = CakePath(loader ? loader->cake : 0);
    if (Text* text = targetText.Get()) text->text = WrapWords(loader ? loader->targetText : "", kTargetLineLength);
    for (int slot = 1; slot <= 3; ++slot) ShowSlot(slot, level);
    const Configure* configure = Configure::instance;
    // The leaderboard needs both the setting and at least one child; an empty one stays hidden.
    Show(FBLeaderboard, configure && configure->FBLeaderboard && FBLeaderboard && !FBLeaderboard->children().empty());
}

void UILevelPopup::ShowSlot(int slot, int level) {
    Slot& s = slots[static_cast<std::size_t>(slot - 1)];
    const Configure* configure = Configure::instance;
    const int unlock = configure ? UnlockLevel(*configure, slot) : 0;
    // A booster that unlocks at level 8 is locked on level 7 and open on level 8. This is the
    // level being entered, not the player's furthest one.
    s.avaialbe = unlock <= level;
    const int stock = GameData::instance ? GameData::instance->GetBooster(BeginBoosterOfSlot(slot)) : 0;
    Text* number = s.number.Get();
    if (s.avaialbe) {
        if (number) {
            number->text = std::to_string(std::max(stock, 0));
            // The number's parent is its badge. Badge and add sign exclude each other: a stock of
            // 1 or more shows the badge, 0 shows the add sign.
            if (GameObject* badge = number->gameObject().parent()) badge->SetActive(stock >= 1);
        }
        Show(s.add, stock < 1);
        Show(s.tick, false);
        Show(s.booster, true);
        Show(s.locked, false);
        return;
    }
    if (number) {
        number->text = "0";
        if (GameObject* badge = number->gameObject().parent()) badge->SetActive(false);
    }
    Show(s.add, false);
    Show(s.tick, false);
    Show(s.booster, false);
    Show(s.locked, true);
    // BeginBoosterClick reads the level back from this text, so it must end in a space and the
    // number.
    if (Text* text = s.lockedText.Get()) text->text = "Require\nLevel " + std::to_string(unlock);
}

void UILevelPopup::BeginBoosterClick(int booster) {
    if (booster < 1 || booster > 3) return;
    Slot& s = slots[static_cast<std::size_t>(booster - 1)];
    if (!s.avaialbe) {
        Log().info("Begin booster {} is locked on this level", booster);
        if (Text* text = s.lockedText.Get()) {
            // Takes what follows the last space: "Require\nLevel 8" gives "8".
            std::string unlock = text->text.substr(text->text.find_last_of(' ') + 1);
            ShowToast(scene(), "This booster opens at level " + unlock);
        }
        return;
    }
    MapClickSound();
    if (const MapScene* map = MapScene::Find(scene()); map && map->setup().beginBoosterPressed)
        map->setup().beginBoosterPressed();
    // The stock is read afresh at each press, since a purchase may have changed it after the slot
    // was drawn.
    const int stock = GameData::instance ? GameData::instance->GetBooster(BeginBoosterOfSlot(booster)) : 0;
    if (stock < 1) {
        if (PopupOpener* popup = s.popup.Get()) popup->OpenPopup();
        return;
    }
    // The press flips the flag, then tick and badge swap places: a selected booster shows the
    // tick, a deselected one its count again.
    bool* flag = Flag(booster);
    if (!flag) return;
    *flag = !*flag;
    Show(s.tick, *flag);
    if (Text* number = s.number.Get())
        if (GameObject* badge = number->gameObject().parent()) badge->SetActive(!*flag);
    Log().info("Begin booster {} {}", booster, *flag ? "selected" : "deselected");
}

void UILevelPopup::ShowBought(int slot, int stock) {
    if (slot < 1 || slot > 3) return;
    Slot& s = slots[static_cast<std::size_t>(slot - 1)];
    if (Text* number = s.number.Get()) number->text = std::to_string(stock);
    Show(s.add, false);
    // Selection goes through the normal press, which toggles. A booster already selected must
    // therefore be left alone, or buying more would deselect it.
    if (bool* flag = Flag(slot); flag && !*flag) BeginBoosterClick(slot);
}

void UILevelPopup::PlayButtonClick() {
    MapClickSound();
    // starting_ is set only once the lives check has passed, so a refused press can be repeated
    // but a second press during the transition does nothing.
    if (starting_) return;
    const Configure* configure = Configure::instance;
    // Without a Configure the lives are not checked and the level starts.
    if (configure && !CanStartLevel(*configure)) {
        const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
        Log().info("Level {} not started: no lives left", level);
        ShowToast(scene(), "No lives left! Wait for one or refill");
        // The toast comes with each refused press, but the refill popup is not opened a second
        // time over itself.
        if (PopupOpener* popup = lifePopup.Get(); popup && !scene().Find("LifePopup(Clone)")) popup->OpenPopup();
        return;
    }
    starting_ = true;
    if (ads) ads->HideBanner();
    if (SceneTransition* fade = transition.Get()) fade->PerformTransition(true);
}

}  // namespace crumb
