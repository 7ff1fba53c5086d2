#include "daily/DailyCountdown.h"

#include "daily/DailyTime.h"
#include "engine/Preferences.h"
#include "progress/DateTimeText.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace crumb {

DailyCountdown::DailyCountdown(std::string_view exitKey, std::string_view timerKey, float period)
    : exitKey_(exitKey), timerKey_(timerKey), period_(period) {}

void DailyCountdown::Load(const Preferences& store, const WallClock& clock) {
    const float timer = store.GetFloat(timerKey_, 0.0f);
    timer_ = std::isfinite(timer) ? std::clamp(timer, 0.0f, period_) : 0.0f;
    exit_ = DailyTime::ParseInstant(store.GetString(exitKey_, kEmptyDateTime), clock);
    if (!exit_) exit_ = std::chrono::floor<std::chrono::seconds>(clock.Now());
}

void DailyCountdown::Save(Preferences& store) const {
    store.SetString(exitKey_, exit_ ? DailyTime::InstantText(*exit_) : std::string(kEmptyDateTime));
    store.SetFloat(timerKey_, timer_);
}

void DailyCountdown::Credit(const WallClock& clock) {
    const auto now = std::chrono::floor<std::chrono::seconds>(clock.Now());
    if (!exit_) exit_ = now;
    const double elapsed = std::chrono::duration<double>(now - *exit_).count();
    // Whole seconds only: the instant is stored to the second, so crediting
    // fractions would count them twice across a save.
    const double whole = std::floor(elapsed);
    // A clock set back credits nothing, and the instant stays where it was:
    // moving it back would credit the way forward again.
    if (whole <= 0.0) return;
    timer_ = static_cast<float>(std::max(0.0, timer_ - whole));
    *exit_ += std::chrono::duration_cast<WallClock::TimePoint::duration>(std::chrono::duration<double>(whole));
}

void DailyCountdown::Restart(const WallClock& clock) {
    timer_ = period_;
    exit_ = std::chrono::floor<std::chrono::seconds>(clock.Now());
}

std::string DailyCountdown::Text(float seconds) {
    const auto total = static_cast<long>(std::max(0.0f, std::floor(seconds)));
    const long h = total / 3600, m = (total - h * 3600) / 60, s = total - h * 3600 - m * 60;
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

}  // namespace crumb
