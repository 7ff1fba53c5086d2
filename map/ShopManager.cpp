/*
 * Pays coins into the player's stored balance and brings the coin labels on screen up to date. A
 * watched video and the first login both end in AddCoins, which saves first and only then plays
 * the sound, refreshes the labels and shows the toast. Labels are found by object name in the
 * scene, so screens that are not open are simply passed over. The shop popups fill their own
 * labels on Start and are refreshed from here afterwards.
 */
#include "map/ShopManager.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "map/BoosterShop.h"
#include "map/MapScene.h"
#include "map/MapWidgets.h"
#include "model/Configure.h"
#include "model/UIServices.h"
#include "progress/AudioManager.h"
#include "progress/GameData.h"

namespace crumb {

Handle<ShopManager> ShopManager::instance;

void ShopManager::Awake() {
    // A live instance keeps its place; a later ShopManager takes over only once the handle is
    // empty or gives null.
    if (instance && instance.Get() != this) return;
    instance = this;
}

void ShopManager::OnDestroy() {
    // Only the registered manager clears the handle, so destroying a second one leaves the first
    // reachable.
    if (instance.Get() == this) instance.Reset();
}

Routine ShopManager::ClearClicking(RoutineName) {
    co_await WaitSeconds(kGuardSeconds);
    clicking = false;
}

void ShopManager::WatchVideoForCoinButtonClick() {
    if (clicking) return;
    clicking = true;
    // The guard is released by time, kGuardSeconds after the press, and not by the end of the
    // video.
    StartRoutine(ClearClicking());
    MapClickSound();
    // The reward is read at the press and carried into the callback. Without a Configure it is 0,
    // and AddCoins then does nothing.
    const int reward = Configure::instance ? Configure::instance->watchVideoCoin : 0;
    Handle<ShopManager> self = this;
    if (!ads || !ads->ShowRewardBasedVideo([self, reward] { if (self) self->AddCoins(reward, "a video"); }, {})) {
        ShowToast(scene(), "No video is ready just now; try again later");
    }
}

void ShopManager::FbLoginPlusCoin() { AddCoins(Configure::instance ? Configure::instance->FBLoginCoin : 0, "logging in"); }

void ShopManager::AddCoins(int coins, const char* why) {
    GameData* data = GameData::instance;
    // Zero or negative amounts are dropped here, so callers may pass 0 when no reward is
    // configured.
    if (!data || coins <= 0) return;
    // The new total is saved, not the difference: 120 coins and a reward of 25 save 145. If saving
    // fails, no sound, label or toast announces coins the player did not get.
    if (!data->SavePlayerCoin(data->GetPlayerCoin() + coins)) {
        ShowToast(scene(), "The coins could not be saved; try again");
        return;
    }
    Log().info("{} coins for {}", coins, why);
    if (AudioManager* audio = AudioManager::instance.Get()) audio->CoinAddAudio();
    UpdateCoinAmountLabel();
    ShowToast(scene(), "+" + std::to_string(coins) + " coins!");
}

void ShopManager::UpdateCoinAmountLabel() { RefreshLabels(scene()); }

// Static, so a purchase popup can refresh the labels without a ShopManager in the scene. A screen
// that is not found is skipped, and several may be updated in one call.
void ShopManager::RefreshLabels(Scene& scene) {
    if (MapScene* map = MapScene::Find(scene)) map->UpdateCoinAmountLabel();
    if (GameObject* shop = scene.Find(UIShopPopupMap::kCloneName))
        if (UIShopPopupMap* popup = shop->GetComponent<UIShopPopupMap>()) popup->UpdateLabels();
    if (GameObject* shop = scene.Find(UIShopPopupPlay::kCloneName))
        if (UIShopPopupPlay* popup = shop->GetComponent<UIShopPopupPlay>()) popup->UpdateCoinAmountLabel();
    // The lose popup's coins, found by name as the level screen builds it.
    if (GameObject* lose = scene.Find("LosePopup(Clone)"))
        if (GameObject* coins = lose->FindChild("Coins"))
            if (Text* text = coins->GetComponent<Text>(); text && GameData::instance)
                text->text = std::to_string(GameData::instance->GetPlayerCoin());
}

void UIShopPopupMap::Start() {
    // The top bar sits at the top edge of the screen, whatever its shape.
    if (GameObject* bar = topBar.Get(); bar && scene().game())
        bar->transform().localPosition.y = VisibleCanvasHalfHeight(*scene().game()) - 70.0f;
    UpdateLabels();
}

void UIShopPopupMap::UpdateLabels() {
    const GameData* data = GameData::instance;
    if (!data) return;
    if (Text* text = coinAmount.Get()) text->text = std::to_string(data->GetPlayerCoin());
    // Label k shows the stock of offer k, so stocks must be filled in the order of
    // BoosterOffers(). The array has 8 places, which kBoosterOfferCount must not exceed.
    for (int k = 0; k < kBoosterOfferCount; ++k)
        if (Text* text = stocks[static_cast<std::size_t>(k)].Get())
            text->text = "x" + std::to_string(data->GetBooster(BoosterOffers()[k].type));
}

void UIShopPopupPlay::UpdateCoinAmountLabel() {
    if (Text* text = coinAmount.Get(); text && GameData::instance)
        text->text = std::to_string(GameData::instance->GetPlayerCoin());
}

}  // namespace crumb
