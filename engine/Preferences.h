#pragma once

#include "engine/DataDirectoryFileSystem.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace crumb {

// Small typed settings and counters under text keys, kept across runs in one
// JSON file ("prefs.json" in the data directory for the game's own store).
// A key holds one value of one type; setting it again with another type
// replaces it, and reading it as a type it does not hold yields the default.
// Changes live in memory until Save, or until the frame loop's SaveIfDirty.
class Preferences {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    // Larger files are damaged, not read (a 500 MB file took 9 s and 2 GB to
    // start the game): moved aside like any damaged file. The game's own
    // settings take a few kilobytes.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    // A store kept only in memory: nothing is read, and saving fails.
    Preferences();
    // A store kept in `file`, read now. A missing file is an empty store; a
    // damaged one is moved aside (see MoveAside) and the store starts empty.
    // Temporary files that saves cut short left beside it are removed.
    explicit Preferences(std::filesystem::path file, FileSystem fs = FileSystem::Real());

    Preferences(Preferences&&) = default;
    Preferences& operator=(Preferences&&) = default;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    // Keys and text values must be UTF-8 (the file is JSON): other bytes are
    // refused with a log line, the key left as it was, and false returned.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store to its file, replacing it atomically. On failure the
    // old file stays as it was, one line is logged, and false is returned;
    // the values stay in memory and the store stays dirty. Values that would
    // make the file larger than kMaxFileBytes are not written.
    bool Save();
    // Saves when something changed since the last save; the frame loop calls
    // it once a frame, so it costs one test when nothing changed. After a
    // failed save it waits for the next change (or a Save) before trying
    // again, so a full disk does not log sixty lines a second.
    bool SaveIfDirty();
    bool Dirty() const { return dirty_; }
    // Whether the next SaveIfDirty would write.
    bool SavePending() const { return dirty_ && !retryOnlyAfterChange_; }

    const std::filesystem::path& File() const { return file_; }

    // The file's text for a set of values, and back; exposed for tests and tools.
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    static std::string Serialize(const Values& values);
    // Fills `values` and returns true, or returns false with `problem` set.
    static bool Parse(std::string_view text, Values& values, std::string& problem);

private:
    void Load();
    void MoveAside(const std::string& problem);
    bool Set(std::string_view key, Value value);

    std::filesystem::path file_;
    FileSystem fs_;
    Values values_;
    bool dirty_ = false;
    bool retryOnlyAfterChange_ = false;
    bool warnedMemoryOnly_ = false;
    // The file exists but could not be read: saving would replace settings we
    // never saw, so this run keeps its changes in memory.
    bool fileUnread_ = false;
};

// The game's own store. Until one is installed, the first call opens
// "prefs.json" in the data directory (memory only, with a log line, when no
// data directory is set).
Preferences& GamePreferences();
// Installs `store` (not owned; nullptr goes back to the default) and returns
// the one it replaces.
Preferences* SetGamePreferences(Preferences* store);

}  // namespace crumb
