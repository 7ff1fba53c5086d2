#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crumb {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    int frames = 0;                     // frames to run, 0 = until the game quits
    std::optional<std::string> dataDir;  // default: the platform's per-application directory
    std::optional<std::uint64_t> seed;   // default: seeded from the system
    std::optional<int> level;            // open this level's play scene directly
    std::optional<std::string> scene;    // open this scene first instead of the first screen
    std::string logLevel = "info";
    std::optional<std::string> screenshot;  // PNG (or .bmp) of the last frame, written at exit
    std::optional<std::string> levelFile;   // play this level file (with --level: under that number)
    std::optional<std::string> automation;  // write the game's state as JSON lines to this file
    std::optional<std::string> settings;    // tuning values from this file instead of the shipped ones
    int windowWidth = 405;               // the window's first size, in points
    int windowHeight = 720;
    std::optional<std::string> record;      // record the session (header and inputs) to this file
    std::optional<std::string> replay;      // play this recording headless and print its final state
    std::string error;                   // non-empty: the arguments could not be understood
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText(const std::string& program);

}  // namespace crumb
