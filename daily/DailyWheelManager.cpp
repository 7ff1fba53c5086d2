/*
 * Draws, pays and saves a wheel prize in one call, then hands back the spin for display. The
 * countdown gates the next spin; it is loaded and credited on construction, credited again by
 * Frame, and written after a spin or on Close.
 */
#include "daily/DailyWheelManager.h"

#include "daily/DailyPay.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "progress/PreferenceKeys.h"

#include <cmath>

namespace crumb {

DailyWheelManager::DailyWheelManager(std::vector<int> dailyWheelGold, DailyServices services,
                                     float claimFreeWheelTime)
    : gold_(std::move(dailyWheelGold)),
      services_(services.WithDefaults()),
      countdown_(pref::string_daily_wheel_exit_time, pref::string_daily_wheel_timer, claimFreeWheelTime) {
    countdown_.Load(*services_.store, *services_.clock);
    countdown_.Credit(*services_.clock);
}

void DailyWheelManager::Frame() { countdown_.Credit(*services_.clock); }

std::optional<DailyWheelManager::Spin> DailyWheelManager::OnWheelGo() {
    Frame();
    if (!CanSpin() || !services_.gameData) return std::nullopt;
    const int n = static_cast<int>(gold_.size());
    Random& random = *services_.random;
    Spin spin;
    spin.sector = random.Range(0, n - 1);
    spin.turns = random.Range(kFewestTurns, kMostTurns);
    // Sector 3 of 8 with 5 turns gives 135 + 1800 = 1935. The integer division drops fractions, so
    // sector 1 of 7 is 51 degrees.
    spin.degrees = static_cast<float>(spin.sector * 360 / n + spin.turns * 360);
    spin.seconds = random.Range(kShortestSpin, kLongestSpin);
    spin.coins = gold_[static_cast<std::size_t>(spin.sector)];
    // A failed payment returns before the restart, so the free spin is not used up.
    if (!PayCoins(*services_.gameData, spin.coins)) return std::nullopt;
    countdown_.Restart(*services_.clock);
    Save();
    return spin;
}

void DailyWheelManager::Close() {
    Frame();
    Save();
}

void DailyWheelManager::Save() {
    countdown_.Save(*services_.store);
    services_.store->Save();
}

std::string DailyWheelManager::TimerText() const {
    return "Next free turn: " + (countdown_.Ready() ? std::string("Ready") : DailyCountdown::Text(countdown_.Remaining()));
}

int DailyWheelManager::SectorAt(float degrees) const {
    if (gold_.empty()) return 0;
    const int n = static_cast<int>(gold_.size());
    const double step = 360.0 / n;
    // The second fmod brings negative angles into 0 to 360.
    const double turned = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
    // Adding a half rounds to the nearest sector centre, and the modulo wraps the end: 350 degrees
    // with 8 sectors gives 8, so sector 0.
    return static_cast<int>(std::floor(turned / step + 0.5)) % n;
}

}  // namespace crumb
