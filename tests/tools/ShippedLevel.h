#pragma once

// A level as the game ships it, read by the game's own loader, for the board.
#include "board/BoardLevel.h"
#include "engine/TextAssets.h"
#include "level/LevelLoader.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace crumb {

inline BoardLevel ShippedLevel(int number) {
    SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    LevelLoader loader;
    loader.level = number;
    EXPECT_TRUE(loader.LoadLevel(false)) << loader.LastError();
    return FromLoader(loader);
}

}  // namespace crumb
