/*
 * Sells one booster for coins and passes the result to the screen the popup was opened from.
 * BuyButtonClick lets BuyBooster do the payment, then takes one of two paths: a begin booster goes
 * to the level popup, which selects it, and the others go to the level's booster bar, which makes
 * them active. Both paths close this popup, and the coin and stock labels are refreshed last.
 */
#include "map/UIBoosterPopup.h"

#include "board/Board.h"
#include "board/Booster.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "map/BoosterShop.h"
#include "map/MapScene.h"
#include "map/MapWidgets.h"
#include "map/ShopManager.h"
#include "map/UILevelPopup.h"
#include "model/Configure.h"
#include "progress/AudioManager.h"
#include "progress/GameData.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"

namespace crumb {

std::string UIBoosterPopup::CloneName(BOOSTER_TYPE type) {
    // A type without an offer gives an empty name instead of a bare "(Clone)".
    const BoosterOffer* offer = OfferOf(type);
    return offer ? std::string(offer->popup) + "(Clone)" : std::string();
}

void UIBoosterPopup::Start() {
    const Configure* configure = Configure::instance;
    // Prices are filled in only for a booster that is on offer; otherwise the labels keep the text
    // they were made with.
    if (configure && OfferOf(booster)) {
        if (Text* text = cost1.Get()) text->text = std::to_string(PackagePrice(*configure, booster, 1));
        if (Text* text = cost2.Get()) text->text = std::to_string(PackagePrice(*configure, booster, 2));
    }
    ShowStock();
}

void UIBoosterPopup::ShowStock() {
    if (Text* text = stockText.Get())
        text->text = "You have " + std::to_string(GameData::instance ? GameData::instance->GetBooster(booster) : 0);
}

Routine UIBoosterPopup::ClearClicking(RoutineName) {
    co_await WaitSeconds(kGuardSeconds);
    clicking = false;
}

void UIBoosterPopup::BuyButtonClick(int package) {
    if (clicking) {
        Log().info("Booster purchase: a second press within a second is ignored");
        return;
    }
    // The guard is set before the purchase is tried, so a refused or failed one also blocks the
    // buttons for kGuardSeconds.
    clicking = true;
    StartRoutine(ClearClicking());
    MapClickSound();
    GameData* data = GameData::instance;
    const Configure* configure = Configure::instance;
    if (!data || !configure) return;
    switch (BuyBooster(*data, *configure, booster, package)) {
    case PurchaseResult::NotEnoughCoins:
        ShowToast(scene(), "Not enough coins");
        // The coin shop opens while this popup stays, so the player can come back to the same
        // purchase.
        if (PopupOpener* shop = shopPopup.Get()) shop->OpenPopup();
        return;
    case PurchaseResult::SaveFailed:
        ShowToast(scene(), "The purchase could not be saved; nothing was paid");
        return;
    case PurchaseResult::NoSuchPackage:
        return;
    case PurchaseResult::Bought:
        break;
    }
    if (AudioManager* audio = AudioManager::instance.Get()) audio->CoinPayAudio();
    // Read after the purchase, so the count already includes the bought package.
    const int stock = data->GetBooster(booster);
    ShowStock();
    // BeginSlotOf gives a slot above 0 for begin boosters only; that is what tells the two paths
    // apart.
    if (BeginSlotOf(booster) > 0) AfterBeginPurchase(stock);
    else AfterInLevelPurchase();
    ShopManager::RefreshLabels(scene());
}

// The level popup shows the new stock and selects the bought booster.
void UIBoosterPopup::AfterBeginPurchase(int stock) {
    const int slot = BeginSlotOf(booster);
    // If no level popup is open, the purchase still stands and only the selection is skipped.
    if (GameObject* levelPopup = scene().Find("LevelPopup(Clone)"))
        if (UILevelPopup* popup = levelPopup->GetComponent<UILevelPopup>()) popup->ShowBought(slot, stock);
    ClosePopup(scene(), CloneName(booster));
}

// During play the bar shows the stock and the booster waits for its touch.
void UIBoosterPopup::AfterInLevelPurchase() {
    Booster* bar = Booster::instance;
    // Looked up before the popup is closed, since the name may no longer be found afterwards. The
    // board is resumed only if the popup was really there.
    const bool open = scene().Find(CloneName(booster)) != nullptr;
    if (bar) {
        bar->SetUp();
        bar->ActiveBooster(booster);
    }
    ClosePopup(scene(), CloneName(booster));
    if (open && bar) bar->board.ResumeAfterPurchase();
}

void UIBoosterPopup::CloseButtonClick() {
    MapClickSound();
    // Closing without buying must also resume the board, or play would stay held. Without a
    // booster bar only the popup closes.
    if (Booster* bar = Booster::instance) bar->board.ResumeAfterPurchase();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

}  // namespace crumb
