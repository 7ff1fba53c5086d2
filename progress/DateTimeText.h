#pragma once

#include "engine/WallClock.h"

#include <optional>
#include <string>
#include <string_view>

namespace crumb {

// Moments stored as text (the lives timer, the daily reward and wheel) use one
// form for writing and reading, "MM/dd/yyyy HH:mm:ss" in local time, whatever
// the player's language: a form that followed the locale would stop parsing
// the day the player changed it.
inline constexpr std::string_view kEmptyDateTime = "01/01/0001 00:00:00";  // no moment recorded

std::string FormatDateTime(const LocalDateTime& local);
// The calendar reading of `text`, or nothing when it is not in the form or
// names no real date ("02/30/2026 10:00:00").
std::optional<LocalDateTime> ParseDateTime(std::string_view text);

bool IsEmptyDateTime(std::string_view text);
std::string NowText(const WallClock& clock);

// Instants as text, in UTC whatever the player's zone: "2026-12-23T10:00:00Z".
std::string InstantText(WallClock::TimePoint moment);
// The instant `text` names in that form, for years 1970 to 2199 (a wider
// range than any real stamp); nothing for anything else.
std::optional<WallClock::TimePoint> ParseInstantText(std::string_view text);

// Seconds from the moment `text` names to the clock's now: negative when the
// clock stands before it. Nothing for the empty date or text that does not parse.
std::optional<double> SecondsSince(std::string_view text, const WallClock& clock);

}  // namespace crumb
