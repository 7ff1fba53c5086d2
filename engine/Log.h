#pragma once

#include <spdlog/spdlog.h>

#include <string>

namespace crumb {

// The game's one logger. Everything logs through it so that the terminal and
// the log file see the same lines.
spdlog::logger& Log();

struct LogSetup {
    spdlog::level::level_enum level = spdlog::level::info;
    std::string filePath;  // empty: terminal only
    bool terminal = true;
};

// Replaces the logger's sinks. Tests read what was logged through
// tests/support/LogLines.h.
void ConfigureLog(const LogSetup& setup);

}  // namespace crumb
