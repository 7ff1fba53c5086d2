#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

namespace crumb {

// A moment as the player's calendar shows it.
struct LocalDateTime {
    int year = 1970;
    int month = 1;      // 1..12
    int day = 1;        // 1..31
    int hour = 0;       // 0..23
    int minute = 0;
    int second = 0;
    int dayOfYear = 1;  // 1..366
    int weekday = 4;    // 0 Sunday .. 6 Saturday

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// "Now" as system time. Lives, daily rewards and missions read the time
// through this interface, so tests can move days forward. Game time is a
// different thing (ticks) and never comes from here.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;

    virtual TimePoint Now() const = 0;
    // The local calendar reading of `moment`.
    virtual LocalDateTime ToLocal(TimePoint moment) const = 0;
    // The moment a local calendar reading names (fields may run over, e.g.
    // hour 25, as mktime allows; dayOfYear and weekday are ignored).
    virtual TimePoint FromLocal(const LocalDateTime& local) const = 0;

    // Whole seconds since 1970-01-01 UTC.
    std::int64_t NowSeconds() const;
    LocalDateTime LocalNow() const { return ToLocal(Now()); }
};

// The system clock and the system's time zone.
class RealWallClock final : public WallClock {
public:
    TimePoint Now() const override;
    LocalDateTime ToLocal(TimePoint moment) const override;
    TimePoint FromLocal(const LocalDateTime& local) const override;
};

// A clock that stands still until moved, in a fixed time zone (UTC unless
// given an offset), so tests read the same calendar on every machine.
class FakeWallClock final : public WallClock {
public:
    explicit FakeWallClock(TimePoint start = FromSeconds(0), std::chrono::seconds utcOffset = {});

    static TimePoint FromSeconds(std::int64_t secondsSinceEpoch);
    // The UTC moment of a calendar date and time: handy starting points.
    static TimePoint FromUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    void Set(TimePoint moment) { now_ = moment; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }
    void AdvanceSeconds(std::int64_t seconds) { Advance(std::chrono::seconds(seconds)); }
    void AdvanceHours(std::int64_t hours) { Advance(std::chrono::hours(hours)); }
    void AdvanceDays(std::int64_t days) { Advance(std::chrono::hours(24 * days)); }

    TimePoint Now() const override { return now_; }
    LocalDateTime ToLocal(TimePoint moment) const override;
    TimePoint FromLocal(const LocalDateTime& local) const override;

private:
    TimePoint now_;
    std::chrono::seconds utcOffset_;
};

// The clock the game reads: the real one unless a test installed another.
WallClock& CurrentWallClock();

// Installs `clock` (not owned; nullptr goes back to the real clock) and
// returns the one it replaces.
WallClock* SetWallClock(WallClock* clock);

// Installs a clock for the life of the scope, then puts the previous back.
class ScopedWallClock {
public:
    explicit ScopedWallClock(WallClock& clock) : previous_(SetWallClock(&clock)) {}
    ~ScopedWallClock() { SetWallClock(previous_); }
    ScopedWallClock(const ScopedWallClock&) = delete;
    ScopedWallClock& operator=(const ScopedWallClock&) = delete;

private:
    WallClock* previous_;
};

}  // namespace crumb
