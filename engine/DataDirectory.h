#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace crumb {

// The per-application directory that holds the player's files (preferences,
// progress). The SDL backend passes SDL_GetPrefPath; tests and the command
// line pass a directory of their own. One per process, set at start.
class DataDirectory {
public:
    // Makes `directory` the data directory, creating it (and its parents) when
    // missing. A relative path is made absolute now, so a later change of the
    // working directory cannot move the player's files. On failure: logs,
    // keeps the previous directory and returns false.
    static bool Set(const std::filesystem::path& directory);

    // Empty until Set succeeds.
    static const std::filesystem::path& Path();

    // The file `name` names inside the data directory ("prefs.json",
    // "saves/cookie.dat"), or nothing, with a log line, when no directory is
    // set or the name is not a plain relative file name (empty, absolute,
    // climbing out with "..", naming a directory, holding a NUL byte).
    static std::optional<std::filesystem::path> File(std::string_view name);

    // The name check of File on its own: names may come from outside input.
    static bool IsPlainFileName(std::string_view name);
};

}  // namespace crumb
