// crumb_levelcheck FOLDER: checks every level file of FOLDER, prints each
// problem on its own line and exits with 1 when there is any.
#include "engine/Log.h"
#include "tools/levelcheck/LevelCheck.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LEVEL_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "%s: not a folder\n", folder.c_str());
        return 2;
    }
    // The loader's own log lines would repeat the problems printed below.
    crumb::ConfigureLog({.level = spdlog::level::off, .filePath = {}, .terminal = false});
    const auto report = crumb::CheckLevelFolder(folder);
    for (const auto& problem : report.problems) std::printf("%s\n", problem.c_str());
    std::printf("%d level files checked, %zu problems\n", report.files, report.problems.size());
    return report.problems.empty() ? 0 : 1;
}
