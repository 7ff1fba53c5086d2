// crumb_play [--assets DIR]: the line protocol on standard input and output
// (see docs/protocol.md). Log lines go to standard error.
#include "engine/TextAssets.h"
#include "tools/play/Protocol.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    std::filesystem::path assets = std::filesystem::path(CRUMB_SOURCE_DIR) / "assets";
    for (int k = 1; k < argc; ++k) {
        const std::string_view arg = argv[k];
        if (arg == "--assets" && k + 1 < argc) assets = argv[++k];
        else {
            std::fprintf(stderr, "usage: %s [--assets DIR]\n", argv[0]);
            return 2;
        }
    }
    crumb::SetAssetRoot(assets);
    std::ios::sync_with_stdio(false);
    crumb::Protocol protocol;
    protocol.Serve(std::cin, std::cout);
    return 0;
}
