/*
 * Runs a level through the external tiled program and checks that LevelLoader reads the exported
 * file as the same level. The export goes into a temporary directory and its text is read into
 * memory. Two loaders are then filled, one by level number from the game's assets and one from
 * that text, and compared field by field. The test needs a shell and is skipped where tiled is not
 * installed.
 */
#include "level/LevelLoader.h"

#include "engine/TextAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace crumb {
namespace {

// A file that cannot be opened gives an empty string, so a missing export shows up in the checks
// on the text, not here.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A designer opens a shipped level in Tiled and saves it: the game must read
// the saved file as the same level.
TEST(TiledRoundTrip, ASavedLevelReadsAsTheShippedOne) {
    if (std::system("command -v tiled > /dev/null 2>&1") != 0) GTEST_SKIP() << "tiled is not installed";
    // The process id keeps two test runs on one machine from writing into the same directory.
    const auto dir = std::filesystem::temp_directory_path() / ("crumb_tiled_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto shipped = AssetRoot() / "Levels" / "999.json";
    const auto saved = dir / "999.json";
    // The offscreen platform lets Qt start without a display. Both output streams go to tiled.log,
    // which the check below prints when the export fails.
    const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + dir.string() +
                                " tiled --export-map json '" + shipped.string() + "' '" + saved.string() +
                                "' > '" + (dir / "tiled.log").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "tiled.log");
    const std::string savedText = ReadFile(saved);
    // This has to come after the read: from here on savedText is the only copy of the export, and
    // the second loader works from it alone.
    std::filesystem::remove_all(dir);
    // Tiled saves its own forms, not ours: records for properties and tiles.
    ASSERT_NE(savedText.find("\"name\":\"moves\""), std::string::npos) << savedText.substr(0, 400);
    ASSERT_NE(savedText.find("\"id\":0"), std::string::npos) << savedText.substr(0, 400);

    LevelLoader original;
    original.level = 999;
    ASSERT_TRUE(original.LoadLevel()) << original.LastError();
    LevelLoader roundTrip;
    ASSERT_TRUE(roundTrip.LoadLevelText("999 saved by Tiled", savedText)) << roundTrip.LastError();

    EXPECT_EQ(roundTrip.column, original.column);
    EXPECT_EQ(roundTrip.row, original.row);
    EXPECT_EQ(roundTrip.tileLayerData, original.tileLayerData);
    EXPECT_EQ(roundTrip.waffleLayerData, original.waffleLayerData);
    EXPECT_EQ(roundTrip.itemLayerData, original.itemLayerData);
    EXPECT_EQ(roundTrip.cageLayerData, original.cageLayerData);
    EXPECT_EQ(roundTrip.usingCookies, original.usingCookies);
    EXPECT_EQ(roundTrip.cookieWeight, original.cookieWeight);
    EXPECT_EQ(roundTrip.usingGingerbreads, original.usingGingerbreads);
    EXPECT_EQ(roundTrip.gingerbreadWeight, original.gingerbreadWeight);
    EXPECT_EQ(roundTrip.gingerbreadMarkers, original.gingerbreadMarkers);
    EXPECT_EQ(roundTrip.maxGingerbread, original.maxGingerbread);
    EXPECT_EQ(roundTrip.moves, original.moves);
    EXPECT_EQ(roundTrip.target1Type, original.target1Type);
    EXPECT_EQ(roundTrip.target1Color, original.target1Color);
    EXPECT_EQ(roundTrip.target4Amount, original.target4Amount);
    EXPECT_EQ(roundTrip.score3Star, original.score3Star);
    EXPECT_EQ(roundTrip.cake, original.cake);
    EXPECT_EQ(roundTrip.targetText, original.targetText);
    EXPECT_EQ(roundTrip.collectibleCollectColumnMarkers, original.collectibleCollectColumnMarkers);
    EXPECT_EQ(roundTrip.collectibleMaxOnBoard, original.collectibleMaxOnBoard);
    EXPECT_EQ(roundTrip.marshmallowMoreThanTarget, original.marshmallowMoreThanTarget);
    EXPECT_EQ(roundTrip.TileNames(), original.TileNames());
}

}  // namespace
}  // namespace crumb
