#pragma once

#include "engine/WallClock.h"
#include "progress/DateTimeText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace crumb {

// Time as the daily features count it. Moments are kept as instants (UTC),
// never as local clock text, so a time-zone change or the end of summer time
// moves no stamp; days are read from the player's local calendar when they
// are compared.
namespace DailyTime {

// The daily missions' day turns at 07:00 local time.
inline constexpr int kMissionDayStartHour = 7;

// Date-time ticks: 100-nanosecond intervals since 0001-01-01 00:00 UTC.
std::int64_t Ticks(WallClock::TimePoint moment);
// The moment of `ticks`, for ticks from 1970 to 2200 (a wider range than any
// real stamp, and inside what the clock's time point holds); nothing outside.
std::optional<WallClock::TimePoint> FromTicks(std::int64_t ticks);

// The local calendar day of `moment`, as days since 1970-01-01.
std::int64_t LocalDay(const WallClock& clock, WallClock::TimePoint moment);
// The mission day of `moment`: the local day of the local reading seven hours
// earlier, so 06:59 still belongs to yesterday and 07:00 begins today, in
// summer and winter time alike.
std::int64_t MissionDay(const WallClock& clock, WallClock::TimePoint moment);

// Instants as text for the preference store: "2026-12-23T10:00:00Z".
using crumb::InstantText;
// The moment `text` names: the instant form above, or the local form
// "MM/dd/yyyy HH:mm:ss" read on `clock`. Nothing for the empty date's text
// or anything else.
std::optional<WallClock::TimePoint> ParseInstant(std::string_view text, const WallClock& clock);

}  // namespace DailyTime
}  // namespace crumb
