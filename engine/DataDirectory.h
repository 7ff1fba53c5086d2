#pragma once

#include <filesystem>
#include <optional>
#include <string>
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

    // Takes the data directory for this process alone, until it ends: two
    // games on one directory would each write over the other's progress.
    // InUse when another game holds it; the game then stops and says so.
    enum class Hold { Held, InUse, Failed };
    static Hold HoldForThisProcess();
};

// An exclusive lock (flock) on the file "crumbellia.lock" in a directory,
// held while the object lives and released by the system when the process
// ends however it ends, so no stale lock is ever left behind.
class DirectoryLock {
public:
    static constexpr std::string_view kFileName = "crumbellia.lock";
    enum class Status { Held, InUse, Failed };

    explicit DirectoryLock(const std::filesystem::path& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    Status status() const { return status_; }
    // Why the lock is not held, for the log.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    Status status_ = Status::Failed;
    std::string problem_;
};

}  // namespace crumb
