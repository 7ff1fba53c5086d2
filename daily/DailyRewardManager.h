#pragma once

#include "daily/DailyCountdown.h"
#include "daily/DailyServices.h"

#include <vector>

namespace crumb {

// The daily reward: a row of coin tiles, one claim every 24 hours, each claim
// moving on to the next tile; once the row is done every claim pays the last
// tile again. The state lives in "string_daily_reward" (the next tile),
// "string_daily_reward_timer" and "string_daily_reward_exit_time".
class DailyRewardManager {
public:
    static constexpr float kClaimRewardTime = 86400.0f;

    enum class TileColour { White, Green, Yellow };

    DailyRewardManager(std::vector<int> dailyRewardGold, DailyServices services = {},
                       float claimRewardTime = kClaimRewardTime);

    const std::vector<int>& DailyRewardGold() const { return gold_; }
    // The tiles paid so far (0 ... number of tiles); the next claim pays the
    // tile at this position, or the last tile once all are paid.
    int dailyRewardIndex() const { return index_; }
    int NextTile() const;
    float dailyRewardTimer() const { return countdown_.Remaining(); }

    // Credits the wall-clock time since the last look; the popup calls it
    // every frame.
    void Frame();
    bool CanClaim() const { return countdown_.Ready() && !gold_.empty(); }
    // The claim button: pays the tile and writes the progress file, then
    // moves on, restarts the countdown and writes the preferences, so a kill
    // right after it cannot claim again. False (nothing paid) while the
    // countdown runs or when the progress file cannot be written.
    bool OnDailyRewardReceive();
    // The popup closes: the countdown is written and the store flushed.
    void Close();

    // White tiles; the last paid one green while the countdown runs, else
    // the claimable one yellow.
    std::vector<TileColour> UpdateTiles() const;
    // "hh:mm:ss" while counting, empty when a claim is ready.
    std::string TimerText() const;

private:
    void Save();

    std::vector<int> gold_;
    DailyServices services_;
    DailyCountdown countdown_;
    int index_ = 0;
};

}  // namespace crumb
