#pragma once

#include "engine/WallClock.h"

#include <chrono>

namespace crumb {

class GameTime;

// A wall clock that reads a fixed start plus the game's ticks, in a fixed
// time zone. A recorded session runs on it, and its replay runs on one with
// the recorded start, so both read the same moment on the same tick however
// fast either plays and wherever it is replayed.
class TickWallClock final : public WallClock {
public:
    TickWallClock(const GameTime& time, TimePoint start, std::chrono::seconds utcOffset);

    TimePoint Now() const override;
    LocalDateTime ToLocal(TimePoint moment) const override { return zone_.ToLocal(moment); }
    TimePoint FromLocal(const LocalDateTime& local) const override { return zone_.FromLocal(local); }

    // How far `clock`'s local time runs ahead of UTC at `moment`.
    static std::chrono::seconds UtcOffset(const WallClock& clock, TimePoint moment);

private:
    const GameTime& time_;
    TimePoint start_;
    FakeWallClock zone_;  // only its time zone is used
};

}  // namespace crumb
