/*
 * Picks the log's folder from the environment, creates it and returns the file's path without
 * opening the file.
 */
#include "app/LogFile.h"

#include <cstdlib>
#include <system_error>

namespace crumb {
namespace {

std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to nothing counts as unset.
    if (!value || !*value) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;  // as the XDG rules say: ignore it
    return path;
}

}  // namespace

std::optional<std::filesystem::path> PrepareLogFile() {
    std::optional<std::filesystem::path> state = AbsoluteEnv("XDG_STATE_HOME");
    if (!state) {
        const auto home = AbsoluteEnv("HOME");
        if (!home) return std::nullopt;
        state = *home / ".local" / "state";
    }
    const auto folder = *state / "crumbellia";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Decides by whether the folder exists now; the error code overloads keep a failure from
    // throwing out of start-up.
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return folder / "crumbellia.log";
}

}  // namespace crumb
