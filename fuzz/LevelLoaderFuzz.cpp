// Feeds arbitrary bytes to the level loader as a level document, then the
// level checker's rules when it loads. Whatever the file says, the load ends
// with the fields filled or one short UTF-8 message, never a crash.
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "level/LevelLoader.h"
#include "tools/levelcheck/LevelCheck.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    crumb::ConfigureLog({.level = spdlog::level::off, .filePath = {}, .terminal = false});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // One loader for every input, as the game keeps one: the shared tile
    // numbering grows from file to file.
    static crumb::LevelLoader loader;
    loader.level = 12;
    if (!loader.LoadLevelText("Levels/12", text)) {
        if (loader.LastError().empty() || loader.LastError().size() > 400 || !crumb::IsUtf8(loader.LastError()))
            std::abort();
        return 0;
    }
    const std::size_t cells = static_cast<std::size_t>(loader.column) * static_cast<std::size_t>(loader.row);
    if (loader.column < 1 || loader.row < 1 || loader.tileLayerData.size() != cells ||
        loader.itemLayerData.size() != cells)
        std::abort();
    for (const auto& problem : crumb::CheckLoadedLevel(loader, "Levels/12"))
        if (!crumb::IsUtf8(problem)) std::abort();
    loader.RandomCookie();
    loader.RandomGingerbread();
    return 0;
}
