// crumb_datacheck ASSET_ROOT: checks the design tables under ASSET_ROOT
// against its settings, prints each problem on its own line and exits with 1
// when there is any.
#include "engine/Log.h"
#include "tools/datacheck/DataCheck.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ASSET_ROOT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) {
        std::fprintf(stderr, "%s: not a folder\n", root.c_str());
        return 2;
    }
    crumb::ConfigureLog({.level = spdlog::level::off, .filePath = {}, .terminal = false});
    const auto problems = crumb::CheckDataFolder(root);
    for (const auto& problem : problems) std::printf("%s\n", problem.c_str());
    std::printf("daily mission table checked, %zu problems\n", problems.size());
    return problems.empty() ? 0 : 1;
}
