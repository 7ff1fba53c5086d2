#pragma once

#include "engine/Backend.h"
#include "engine/GameTime.h"
#include "engine/Input.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A recorded session: one JSON object a line. The first line is the header
// (format, game version, seed, the first scene or level, the save and
// preferences files as they were, the wall clock's start and time zone, the
// screen size); then one line per tick-stamped event (a touch, a press of the
// back key, a new screen size, going to or coming back from the background); the last line, when
// the session ended cleanly, is the state it ended in. The same seed, files,
// clock and events play the same game again, tick for tick.

namespace crumb {

inline constexpr int kRecordingFormat = 1;

// Where a session begins: a scene by name, or the play scene on a level
// (a shipped level by number, or a level document given as text).
struct RecordingStart {
    std::string scene;
    int level = 0;
    std::optional<std::string> levelText;
    std::string levelName;
};

struct RecordingHeader {
    int format = kRecordingFormat;
    std::string version;
    std::uint64_t seed = 0;
    RecordingStart start;
    // The player's files in the data directory at the start, by name; only
    // the names in RecordedFileNames are kept and restored.
    std::map<std::string, std::string> files;
    std::int64_t wallClockStartMs = 0;  // milliseconds since 1970 UTC
    std::int64_t utcOffsetSeconds = 0;
    ScreenSize screen;
};

struct RecordedEvent {
    enum class Kind { Touch, Screen, Background, Back };
    Tick tick = 0;
    Kind kind = Kind::Touch;
    TouchPhase phase = TouchPhase::Down;
    Vec2 position{};
    ScreenSize screen;
    bool background = false;
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedEvent> events;  // in tick order
    // The tick the session ended on and its final state, when it ended cleanly.
    std::optional<Tick> endTick;
    std::optional<nlohmann::json> endState;
};

// The data-directory files a recording carries: the progress and the
// preferences.
const std::vector<std::string>& RecordedFileNames();

// Reads a recording; on failure nothing, and `error` says what is wrong
// (which line, which field). Recordings come from bug reports too, so every
// field is checked: kinds, ranges, ticks that never go back, file names.
std::optional<Recording> ReadRecording(const std::filesystem::path& path, std::string& error);

// Writes a recording as the session goes, a line at a time and flushed, so a
// session that crashes still leaves its events behind.
class RecordingWriter {
public:
    // Opens (replacing) the file and writes the header; ok() tells.
    RecordingWriter(const std::filesystem::path& path, const RecordingHeader& header);
    bool ok() const { return out_.good(); }

    void Write(const RecordedEvent& event);
    void WriteEnd(Tick tick, const nlohmann::json& state);

private:
    void Line(const nlohmann::json& line);
    std::ofstream out_;
};

}  // namespace crumb
