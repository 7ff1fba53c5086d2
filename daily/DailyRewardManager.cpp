/*
 * Pays one coin prize per countdown and steps along a row of them. The constructor loads the saved
 * index and countdown and credits the time spent away, Frame keeps crediting, and a claim pays,
 * advances, restarts and saves in that order. Tile colours and timer text are worked out from the
 * index and countdown whenever asked for.
 */
#include "daily/DailyRewardManager.h"

#include "daily/DailyPay.h"
#include "engine/Preferences.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>

namespace crumb {

DailyRewardManager::DailyRewardManager(std::vector<int> dailyRewardGold, DailyServices services,
                                       float claimRewardTime)
    : gold_(std::move(dailyRewardGold)),
      services_(services.WithDefaults()),
      countdown_(pref::string_daily_reward_exit_time, pref::string_daily_reward_timer, claimRewardTime) {
    Preferences& store = *services_.store;
    if (!store.HasKey(pref::string_daily_reward)) {
        store.SetInt(pref::string_daily_reward, 0);
        store.Save();
    }
    // A saved index can exceed a row that has since been shortened; the size itself is legal and
    // means all tiles are paid.
    index_ = std::clamp(store.GetInt(pref::string_daily_reward), 0, static_cast<int>(gold_.size()));
    countdown_.Load(store, *services_.clock);
    countdown_.Credit(*services_.clock);
}

int DailyRewardManager::NextTile() const {
    return gold_.empty() ? 0 : std::min(index_, static_cast<int>(gold_.size()) - 1);
}

void DailyRewardManager::Frame() { countdown_.Credit(*services_.clock); }

bool DailyRewardManager::OnDailyRewardReceive() {
    Frame();
    if (!CanClaim() || !services_.gameData) return false;
    // Paying comes first, so a failed payment leaves index and countdown untouched and the claim
    // can be tried again.
    if (!PayCoins(*services_.gameData, gold_[static_cast<std::size_t>(NextTile())])) return false;
    index_ = std::min(index_ + 1, static_cast<int>(gold_.size()));
    countdown_.Restart(*services_.clock);
    Save();
    return true;
}

void DailyRewardManager::Close() {
    Frame();
    Save();
}

void DailyRewardManager::Save() {
    Preferences& store = *services_.store;
    countdown_.Save(store);
    store.SetInt(pref::string_daily_reward, index_);
    store.Save();
}

std::vector<DailyRewardManager::TileColour> DailyRewardManager::UpdateTiles() const {
    std::vector<TileColour> tiles(gold_.size(), TileColour::White);
    if (gold_.empty()) return tiles;
    if (!countdown_.Ready()) {
        // The index already points past the paid tile: after the first claim it is 1 and tile 0
        // turns green.
        if (index_ > 0) tiles[static_cast<std::size_t>(index_ - 1)] = TileColour::Green;
    } else {
        tiles[static_cast<std::size_t>(NextTile())] = TileColour::Yellow;
    }
    return tiles;
}

std::string DailyRewardManager::TimerText() const {
    return countdown_.Ready() ? std::string() : DailyCountdown::Text(countdown_.Remaining());
}

}  // namespace crumb
