#pragma once

#include "engine/WallClock.h"

#include <optional>
#include <string>
#include <string_view>

namespace crumb {

class Preferences;

// The 24-hour countdown of the daily reward and the lucky wheel: the seconds
// still to run and the instant they were counted at, kept in two preference
// keys. Time passed on the wall clock since that instant is credited when
// asked. The instant only moves forward: while the clock stands before it (it
// was set back) nothing is credited, so setting the clock back and forward
// again never shortens the wait. (A clock that was far ahead at a claim holds
// the next one off until it gets there again.)
class DailyCountdown {
public:
    DailyCountdown(std::string_view exitKey, std::string_view timerKey, float period);

    // Reads both keys. Seconds outside 0 ... period are brought inside; an
    // instant that is missing or unreadable counts from now.
    void Load(const Preferences& store, const WallClock& clock);
    // Writes both keys (the caller flushes the store).
    void Save(Preferences& store) const;

    // Credits the time since the counted instant and counts from now.
    void Credit(const WallClock& clock);
    // A claim: the full period from now.
    void Restart(const WallClock& clock);

    float Remaining() const { return timer_; }
    bool Ready() const { return timer_ <= 0.0f; }
    float Period() const { return period_; }

    // "hh:mm:ss" of the seconds left.
    static std::string Text(float seconds);

private:
    std::string exitKey_;
    std::string timerKey_;
    float period_;
    float timer_ = 0.0f;
    std::optional<WallClock::TimePoint> exit_;
};

}  // namespace crumb
