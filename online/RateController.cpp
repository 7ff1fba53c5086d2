/*
 * Decides when the player is asked to rate and carries out the answer. The saved Rated preference
 * links the two: ShouldOffer stays false once it is positive, and OnClickRateMe uses it to pay the
 * coins a single time. Both buttons end by calling hidePopup, if it is set.
 */
#include "online/RateController.h"

#include "board/BoardServices.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "model/Settings.h"
#include "online/LinkOpener.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"

namespace crumb {

RateController::Config RateController::FromSettings(const Settings& settings) {
    Config config;
    config.storeUrl = settings.GetString("store", "pageUrl", "");
    config.coins = settings.GetInt("store", "rateCoins", 10);
    return config;
}

RateController::RateController(Preferences& prefs, LinkOpener* opener, BoardAudio* audio, Config config, GameData* data)
    : prefs_(prefs), opener_(opener), audio_(audio), config_(std::move(config)), data_(data) {}

GameData* RateController::Data() const { return data_ ? data_ : GameData::instance; }

bool RateController::ShouldOffer(int openedLevel) const {
    // Levels 10 and 15 qualify; 5 is too low and 12 is not a multiple of five.
    return openedLevel >= 10 && openedLevel % 5 == 0 && ReadIntPreference(prefs_, pref::Rated) <= 0;
}

void RateController::OnClickRateMe() {
    if (opener_ && IsWebLink(config_.storeUrl)) opener_->Open(config_.storeUrl);
    // Read before the flag is written below, or the first rating would look like a repeat and pay
    // nothing.
    const bool ratedBefore = ReadIntPreference(prefs_, pref::Rated) > 0;
    prefs_.SetInt(pref::Rated, 1);
    prefs_.Save();
    if (ratedBefore) {
        Log().info("Rated again: the rating coins were paid before");
    } else if (GameData* data = Data()) {
        if (!data->AddPlayerCoin(config_.coins)) Log().error("The rating coins were not saved");
        Log().info("Rated: {} coins", config_.coins);
        if (audio_) audio_->Play("CoinAddAudio");
        if (UpdateCoinAmountLabel) UpdateCoinAmountLabel();
    }
    if (hidePopup) hidePopup();
}

void RateController::CloseRatePopup() {
    if (hidePopup) hidePopup();
}

}  // namespace crumb
