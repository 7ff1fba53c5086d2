/*
 * Sells a full set of lives for coins. The click runs in a fixed order: check the balance, save
 * the reduced coins, refill through the scene's life bar or directly on Configure, save the lives,
 * then update the popup's label and button. A return before the refill leaves the lives as they
 * were.
 */
#include "progress/LifePopup.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "model/Configure.h"
#include "progress/AudioManager.h"
#include "progress/GameData.h"
#include "progress/Life.h"
#include "progress/Lives.h"

#include <fmt/format.h>

namespace crumb {

LifePopup::LifePopup(MapCalls map, GameData* gameData, Configure* configure, Preferences* store)
    : map_(std::move(map)), gameData_(gameData), configure_(configure), store_(store) {}

void LifePopup::RecoveryButtonClick() {
    GameData* data = gameData_ ? gameData_ : GameData::instance;
    Configure* configure = configure_ ? configure_ : Configure::instance;
    if (!data || !configure) {
        Log().error("LifePopup: no game data or Configure; the refill is skipped");
        return;
    }
    if (data->GetPlayerCoin() < cost) {
        // With the shop popup already in the scene, no second one is opened. A balance equal to
        // `cost` is enough: 100 coins at cost 100 leaves 0.
        if (!scene().Find(kShopPopupName) && map_.openShop) map_.openShop();
        return;
    }

    // Lives are given only for coins that were taken for good.
    const int coins = data->GetPlayerCoin();
    if (!data->SavePlayerCoin(coins - cost)) {
        Log().error("LifePopup: the coins could not be saved; the refill is skipped");
        data->SavePlayerCoin(coins);  // memory keeps what the file holds
        return;
    }
    if (AudioManager* audio = AudioManager::instance.Get()) audio->CoinPayAudio();
    if (map_.refreshCoins) map_.refreshCoins();

    GameObject* bar = scene().Find(Life::kObjectName);
    Life* life = bar ? bar->GetComponent<Life>() : nullptr;
    if (life) {
        life->AddLife(configure->maxLife);
    } else {
        // With no life bar in the scene, Configure is filled directly; timer 0 means no countdown
        // is running.
        configure->life = configure->maxLife;
        configure->timer = 0.0f;
    }
    // The coins are already saved; the lives they bought are saved with them.
    Preferences& store = store_ ? *store_ : GamePreferences();
    // `true` stamps the store with the present moment; `false` would keep an earlier recorded one.
    SaveLifeInfo(*configure, store, CurrentWallClock(), true);

    lifeRemain = fmt::format("Life: {}/{}", configure->maxLife, configure->maxLife);
    if (Text* label = lifeRemainLabel.Get()) label->text = lifeRemain;
    if (GameObject* button = recoveryButton.Get()) button->SetActive(false);
}

}  // namespace crumb
