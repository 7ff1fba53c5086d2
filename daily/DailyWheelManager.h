#pragma once

#include "daily/DailyCountdown.h"
#include "daily/DailyServices.h"

#include <optional>
#include <string>
#include <vector>

namespace crumb {

// The lucky wheel: one free spin every 24 hours for the coins of a random
// sector. The prize is decided, paid and saved when the spin starts, before
// the wheel turns: quitting while it turns keeps the prize and cannot spin
// again. The countdown lives in "string_daily_wheel_timer" and
// "string_daily_wheel_exit_time".
class DailyWheelManager {
public:
    static constexpr float kClaimFreeWheelTime = 86400.0f;
    static constexpr int kFewestTurns = 5;
    static constexpr int kMostTurns = 9;
    static constexpr float kShortestSpin = 2.0f;
    static constexpr float kLongestSpin = 4.0f;

    // One spin as the wheel shows it.
    struct Spin {
        int sector = 0;
        int turns = 0;
        float degrees = 0;  // sector × 360 / sectors (whole degrees) + turns × 360
        float seconds = 0;
        int coins = 0;
    };

    DailyWheelManager(std::vector<int> dailyWheelGold, DailyServices services = {},
                      float claimFreeWheelTime = kClaimFreeWheelTime);

    const std::vector<int>& DailyWheelGold() const { return gold_; }
    float dailyWheelTimer() const { return countdown_.Remaining(); }

    void Frame();
    bool CanSpin() const { return countdown_.Ready() && !gold_.empty(); }
    // The spin button: nothing while the countdown runs (or when the prize
    // cannot be saved); otherwise the spin to show, already paid.
    std::optional<Spin> OnWheelGo();
    void Close();

    // "Next free turn: Ready" or "Next free turn: hh:mm:ss".
    std::string TimerText() const;
    // Where a wheel turned by `degrees` stops: the sector under the pointer.
    int SectorAt(float degrees) const;

private:
    void Save();

    std::vector<int> gold_;
    DailyServices services_;
    DailyCountdown countdown_;
};

}  // namespace crumb
