#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace crumb {

class LevelLoader;

// Checks every level file ("<number>.json") of a folder the way the game
// reads it: with one loader for all of them, in level order, so a file whose
// tile numbering differs from the others is caught too. Besides what the
// loader rejects, a file must meet what the board relies on (see
// CheckLoadedLevel). Each problem is one line that starts with the file.
struct FolderReport {
    int files = 0;
    std::vector<std::string> problems;
};

FolderReport CheckLevelFolder(const std::filesystem::path& folder);

// The rules for a level the loader has read; `file` starts every line.
std::vector<std::string> CheckLoadedLevel(const LevelLoader& level, const std::string& file);

}  // namespace crumb
