#pragma once

#include <filesystem>
#include <optional>

namespace crumb {

// Where the game's log file goes: $XDG_STATE_HOME/crumbellia/crumbellia.log,
// or ~/.local/state/crumbellia/crumbellia.log when that is unset or not an
// absolute path. The folder is created. Nothing when neither variable helps
// or the folder cannot be made; the game then logs to the terminal only.
std::optional<std::filesystem::path> PrepareLogFile();

}  // namespace crumb
