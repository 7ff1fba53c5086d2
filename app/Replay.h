#pragma once

#include "app/GameRun.h"
#include "app/Recording.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace crumb {

// What a replay found: the state the game ended in, and whether it is the
// state the recording ended in (nothing to compare with when the recording
// has no end).
struct ReplayResult {
    nlohmann::json finalState;
    std::optional<bool> matches;
};

// Writes the recorded save and preferences into the data directory (which
// must be set, and should be a fresh one). Before anything reads them: the
// preference store reads its file once, when first asked.
void RestoreRecordedFiles(const RecordingHeader& header);

// Plays a recording headless on its restored files: the recorded seed, wall
// clock and screen, every touch and back press on its tick, and the background moves after
// theirs; then runs on to the recorded end (or the last event).
// `automationPath` writes the automation lines as the window would.
ReplayResult PlayRecording(const Recording& recording, const std::optional<std::string>& automationPath);

// The wall clock a recording's header names.
RunClock RecordedClock(const RecordingHeader& header);

// Seeds the game's generator with `seed`, and the cosmetic and the daily
// features' ones with numbers made from it, so a seed repeats everything a
// session shows and pays.
void SeedGame(std::uint64_t seed);

}  // namespace crumb
