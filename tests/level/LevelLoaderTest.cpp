/*
 * Checks what LevelLoader makes of valid levels: how layer entries, colour flags, weights, targets
 * and optional properties end up in its public fields. Most tests start from the small level,
 * change the part they are about and load it as text through one helper. Others reuse a loader to
 * show what carries over between loads and what Clear leaves alone. The last ones go through
 * LoadLevel, which picks its file by the level field under the asset root, first in a temporary
 * folder and then with the level 1 that ships.
 */
#include "level/LevelLoader.h"

#include "engine/TextAssets.h"
#include "tests/level/LevelTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include <unistd.h>

namespace crumb {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using nlohmann::json;

using I = ITEM_TYPE;
using T = TILE_TYPE;

// Goes through text, so the parser runs as it does for a real file. The name serves as the label
// in front of error messages; no file is opened.
bool Load(LevelLoader& loader, const json& document) { return loader.LoadLevelText("Levels/test", document.dump()); }

// A layer entry is a tile id plus 1, and 0 is an empty cell. The id leads to an image name and the
// name to the enum value, so entry 3 in the item layer is id 2, "red", and becomes COOKIE_5.
TEST(LevelLoader, ReadsEveryLayerAndPropertyOfASmallLevel) {
    LevelLoader loader;
    ASSERT_TRUE(Load(loader, test::SmallLevel())) << loader.LastError();

    EXPECT_EQ(loader.column, 3);
    EXPECT_EQ(loader.row, 2);
    // The fourth entry is 6, so id 5, none_tile: a hole that is written out as a tile rather than
    // left at 0.
    EXPECT_THAT(loader.tileLayerData, ElementsAre(T::LIGHT_TILE, T::LIGHT_TILE, T::LIGHT_TILE, T::NONE,
                                                  T::LIGHT_TILE, T::LIGHT_TILE));
    EXPECT_THAT(loader.waffleLayerData, ElementsAre(WAFFLE_TYPE::NONE, WAFFLE_TYPE::WAFFLE_1, WAFFLE_TYPE::NONE,
                                                    WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE));
    EXPECT_THAT(loader.itemLayerData,
                ElementsAre(I::COOKIE_1, I::COOKIE_5, I::MARSHMALLOW, I::NONE, I::COOKIE_1, I::COOKIE_5));
    EXPECT_EQ(loader.cageLayerData[2], CAGE_TYPE::CAGE_1);
    // The flags "1,0,0,0,1,0" are set at positions 1 and 5, and those positions are the colour
    // numbers.
    EXPECT_THAT(loader.usingCookies, ElementsAre(I::COOKIE_1, I::COOKIE_5));
    EXPECT_THAT(loader.usingColors, ElementsAre(1, 5));
    // The unused colours' weights are dropped, so this list runs parallel to usingColors: of
    // 10,10,10,10,30,10 the first and the fifth stay.
    EXPECT_THAT(loader.cookieWeight, ElementsAre(10, 30));
    EXPECT_EQ(loader.moves, 20);
    // "2,10,1" reads as type, amount and colour.
    EXPECT_EQ(loader.target1Type, TARGET_TYPE::COOKIE);
    EXPECT_EQ(loader.target1Amount, 10);
    EXPECT_EQ(loader.target1Color, 1);
    EXPECT_EQ(loader.target2Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader.score2Star, 1000);  // given as text
    EXPECT_EQ(loader.score3Star, 1500);  // given as a number
    EXPECT_EQ(loader.cake, 2);
    EXPECT_EQ(loader.targetText, "Collect blue cookies");
    EXPECT_THAT(loader.LastWarnings(), IsEmpty());
}

// The widest and tallest board the board's masks hold, with every colour on:
// one cell more either way is refused (see the broken files' table).
TEST(LevelLoader, TheLargestBoardTheBoardHoldsLoads) {
    LevelLoader loader;
    json level = test::SmallLevel();
    level["width"] = 9;
    level["height"] = 60;
    // The layers must hold width x height entries, here 540, or the load would fail on their
    // length. The tile layer gets 1, light_tile, throughout; the others stay empty.
    for (json& layer : level["layers"]) layer["data"] = json(std::vector<int>(9 * 60, layer["name"] == "tile_layer" ? 1 : 0));
    // The small level already has six weights, as many as there are flags, so switching the other
    // colours on needs no new weights.
    level["properties"]["cookies"] = "1,1,1,1,1,1";
    ASSERT_TRUE(Load(loader, level)) << loader.LastError();
    EXPECT_EQ(loader.column, 9);
    EXPECT_EQ(loader.row, 60);
    EXPECT_THAT(loader.usingColors, ElementsAre(1, 2, 3, 4, 5, 6));
}

// The one weight of 20 belongs to colour 4. With colour 3 off it must move up to third place
// beside colour 4; taking the first five weights would leave it in fourth place.
TEST(LevelLoader, ColourFlagsKeepTheWeightOfTheirOwnIndex) {
    LevelLoader loader;
    json level = test::SmallLevel();
    level["properties"]["cookies"] = "1,1,0,1,1,1";
    level["properties"]["cookies_weight"] = "10,10,10,20,10,10";
    ASSERT_TRUE(Load(loader, level));
    EXPECT_THAT(loader.usingColors, ElementsAre(1, 2, 4, 5, 6));
    EXPECT_THAT(loader.cookieWeight, ElementsAre(10, 10, 20, 10, 10));
    EXPECT_THAT(loader.usingCookies, ElementsAre(I::COOKIE_1, I::COOKIE_2, I::COOKIE_4, I::COOKIE_5, I::COOKIE_6));

    // The same loader again: the lists are replaced rather than added to, and a level without
    // cookie colours is still valid.
    level["properties"]["cookies"] = "0,0,0,0,0,0";
    ASSERT_TRUE(Load(loader, level));
    EXPECT_THAT(loader.usingCookies, IsEmpty());
}

// A target is a type, then an amount, then a colour, and parts left out stay 0. An unknown type
// such as 14 becomes NONE without a warning yet keeps its amount, and a collectible's third part
// may go beyond the six cookie colours, as 20 does here.
TEST(LevelLoader, TargetsFollowTheirPartCount) {
    struct Case {
        const char* text;
        TARGET_TYPE type;
        int amount;
        int colour;
        bool warns;
    };
    const Case cases[] = {
        {"0", TARGET_TYPE::NONE, 0, 0, false},
        {"", TARGET_TYPE::NONE, 0, 0, false},
        {"2,30", TARGET_TYPE::COOKIE, 30, 0, false},
        {"2,30,4", TARGET_TYPE::COOKIE, 30, 4, false},
        {"14,5", TARGET_TYPE::NONE, 5, 0, false},
        {"0,0", TARGET_TYPE::NONE, 0, 0, false},
        {"5,3,20", TARGET_TYPE::COLLECTIBLE, 3, 20, false},
        {"2,30,4,1", TARGET_TYPE::COOKIE, 30, 0, true},  // the colour is read only from exactly three parts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LevelLoader loader;
        json level = test::SmallLevel();
        // Loaded as target_2 while target_1 keeps its own value, so a mix-up of the two would
        // show.
        level["properties"]["target_2"] = c.text;
        ASSERT_TRUE(Load(loader, level)) << loader.LastError();
        EXPECT_EQ(loader.target2Type, c.type);
        EXPECT_EQ(loader.target2Amount, c.amount);
        EXPECT_EQ(loader.target2Color, c.colour);
        EXPECT_EQ(loader.LastWarnings().size(), c.warns ? 1u : 0u);
    }
}

// Empty parts of a marker list are skipped, so "0,,3" gives 0 and 3 and ",1," gives 1. An empty
// text counts as an empty list or as 0, and a number may come as a number or as text.
TEST(LevelLoader, OptionalListsAndNumbers) {
    LevelLoader loader;
    json level = test::SmallLevel();
    auto& p = level["properties"];
    p["collectible_collect_marker"] = "";
    p["collectible_collect_node_marker"] = "0,,3";
    p["collectible_generate_marker"] = "2";
    p["gingerbread_generate_marker"] = ",1,";
    p["collectible_max_on_board"] = "";
    p["marshmallow_more_than_target"] = 3;
    p["gingerbread_max_on_board"] = "4";
    ASSERT_TRUE(Load(loader, level)) << loader.LastError();
    EXPECT_THAT(loader.collectibleCollectColumnMarkers, IsEmpty());
    EXPECT_THAT(loader.collectibleCollectNodeMarkers, ElementsAre(0, 3));
    EXPECT_THAT(loader.collectibleGenerateMarkers, ElementsAre(2));
    EXPECT_THAT(loader.gingerbreadMarkers, ElementsAre(1));
    EXPECT_EQ(loader.collectibleMaxOnBoard, 0);
    EXPECT_EQ(loader.marshmallowMoreThanTarget, 3);
    EXPECT_EQ(loader.maxGingerbread, 4);
}

TEST(LevelLoader, GingerbreadColoursAreReadOnlyWhenGiven) {
    LevelLoader loader;
    json level = test::SmallLevel();
    level["properties"]["gingerbread"] = "";  // the weights are not even looked for
    ASSERT_TRUE(Load(loader, level)) << loader.LastError();
    EXPECT_THAT(loader.usingGingerbreads, IsEmpty());

    // Flags 2 and 6 are on, and the weights equal their positions, so the expected 2 and 6 show
    // that each weight followed its own flag.
    level["properties"]["gingerbread"] = "0,1,0,0,0,1";
    level["properties"]["gingerbread_weight"] = "1,2,3,4,5,6";
    ASSERT_TRUE(Load(loader, level)) << loader.LastError();
    EXPECT_THAT(loader.usingGingerbreads, ElementsAre(I::GINGERBREAD_2, I::GINGERBREAD_6));
    EXPECT_THAT(loader.gingerbreadWeight, ElementsAre(2, 6));
    EXPECT_THAT(loader.usingColors, ElementsAre(1, 5));  // cookie colours untouched
}

TEST(LevelLoader, LayersAreKnownByNameInAnyOrderAndOthersSkipped) {
    LevelLoader loader;
    json level = test::SmallLevel();
    auto& layers = level["layers"];
    // Puts the cage layer first and the tile layer last, so reading by position would mix up their
    // contents.
    std::swap(layers[0], layers[3]);
    // This layer has no data at all, so it has to be skipped by its name before its data is looked
    // for.
    layers.push_back({{"name", "designer_notes"}, {"type", "objectgroup"}});
    // Entry 4 is waffle_1, a known tile that is no cage, so it reads as NONE and not as an error.
    // It also replaces the cage the small level had in cell 2.
    layers[0]["data"] = {0, 0, 4, 0, 0, 0};  // the cage layer, holding a waffle tile
    ASSERT_TRUE(Load(loader, level)) << loader.LastError();
    EXPECT_EQ(loader.cageLayerData, std::vector<CAGE_TYPE>(6, CAGE_TYPE::NONE));
    EXPECT_EQ(loader.tileLayerData[3], T::NONE);
    EXPECT_EQ(loader.itemLayerData[1], I::COOKIE_5);
}

TEST(LevelLoader, TiledFormsReadTheSameAsThePlainOnes) {
    LevelLoader plain;
    ASSERT_TRUE(Load(plain, test::SmallLevel()));

    // What Tiled saves: tiles as records, properties as records, another
    // first id, and flip flags in the top bits of some entries.
    json level = test::SmallLevel();
    json& tileset = level["tilesets"][0];
    json records = json::array();
    // In the plain form the tile ids are object keys and so text; a record carries its id as a
    // number, hence stoi.
    for (const auto& [id, tile] : tileset["tiles"].items())
        records.push_back({{"id", std::stoi(id)}, {"image", tile["image"]}});
    tileset["tiles"] = records;
    // With a first id of 11, tile id 0 is written as 11. The plain entries assume 1, so the loop
    // below adds 10 to them.
    tileset["firstgid"] = 11;
    // Entries of 0 are left alone, since they mean an empty cell whatever the first id is.
    for (auto& layer : level["layers"])
        for (auto& entry : layer["data"])
            if (entry.get<int>() > 0) entry = entry.get<std::uint32_t>() + 10;
    // Set after the shift, with the 10 added by hand: 3 + 10 = 13, and 13 - 11 is id 2, red. The
    // top bits are flip flags that must be masked off before the subtraction.
    level["layers"][2]["data"][1] = (3u + 10u) | 0x80000000u;  // red, flipped
    level["layers"][2]["data"][2] = (7u + 10u) | 0x60000000u;  // marshmallow, flipped twice
    json properties = json::array();
    // Collects into a separate array because the loop is still walking level["properties"]; the
    // assignment after it replaces the object.
    for (const auto& [name, value] : level["properties"].items())
        properties.push_back({{"name", name}, {"type", value.is_string() ? "string" : "int"}, {"value", value}});
    level["properties"] = properties;

    LevelLoader tiled;
    ASSERT_TRUE(Load(tiled, level)) << tiled.LastError();
    EXPECT_EQ(tiled.tileLayerData, plain.tileLayerData);
    EXPECT_EQ(tiled.waffleLayerData, plain.waffleLayerData);
    EXPECT_EQ(tiled.itemLayerData, plain.itemLayerData);
    EXPECT_EQ(tiled.cageLayerData, plain.cageLayerData);
    EXPECT_EQ(tiled.cookieWeight, plain.cookieWeight);
    EXPECT_EQ(tiled.moves, plain.moves);
    EXPECT_EQ(tiled.score3Star, plain.score3Star);
    EXPECT_EQ(tiled.targetText, plain.targetText);
    // The names are stored under the tile's own id, so another first id does not change the keys.
    EXPECT_EQ(tiled.TileNames(), plain.TileNames());
}

// Names gather in the loader over several loads: a level may use an id that an earlier level
// named, and a differing name gives a warning without replacing the first.
TEST(LevelLoader, TileNamesAreSharedAcrossLevelsAndNeverEmptied) {
    LevelLoader loader;
    ASSERT_TRUE(Load(loader, test::SmallLevel()));

    // The next level names only two tiles, one of them differently.
    json next = test::SmallLevel();
    // nlohmann turns a braced list into an object when its elements are pairs that start with a
    // text, so this is an object with the keys "1" and "7".
    next["tilesets"][0]["tiles"] = {{"1", {{"image", "../tiles/green.png"}}},
                                    {"7", {{"image", "../tiles/yellow_row_breaker.png"}}}};
    // 8 is id 7, the new row breaker. 7 is id 6, which this level does not name, so marshmallow
    // must come from the first load.
    next["layers"][2]["data"] = {2, 8, 7, 0, 2, 3};
    ASSERT_TRUE(Load(loader, next)) << loader.LastError();
    EXPECT_EQ(loader.TileNames().at("0"), "light_tile");  // kept from the first level
    EXPECT_EQ(loader.TileNames().at("1"), "blue");        // the first name seen stays
    EXPECT_THAT(loader.itemLayerData,
                ElementsAre(I::COOKIE_1, I::COOKIE_6_ROW_BREAKER, I::MARSHMALLOW, I::NONE, I::COOKIE_1, I::COOKIE_5));
    ASSERT_EQ(loader.LastWarnings().size(), 1u);
    EXPECT_THAT(loader.LastWarnings()[0], ::testing::HasSubstr("tile id 1 is 'green' here but 'blue'"));
}

// The public translators take raw layer entries, not tile ids: 3 means id 2. A tile of the wrong
// kind and an unknown entry both give NONE here, whereas an unknown entry in a layer fails the
// load.
TEST(LevelLoader, TranslatorsTakeEntriesAsTheLayersDo) {
    LevelLoader loader;
    ASSERT_TRUE(Load(loader, test::SmallLevel()));
    EXPECT_EQ(loader.DataToItemType(0), I::NONE);
    EXPECT_EQ(loader.DataToItemType(3), I::COOKIE_5);
    // A flip flag on top of entry 3 is masked off first, so the piece stays the same.
    EXPECT_EQ(loader.DataToItemType(3 | 0x40000000), I::COOKIE_5);
    EXPECT_EQ(loader.DataToItemType(1), I::NONE);  // light_tile is no piece
    EXPECT_EQ(loader.DataToItemType(99), I::NONE);  // not in the tileset
    EXPECT_EQ(loader.DataToTileType(6), T::NONE);
    EXPECT_EQ(loader.DataToWaffleType(4), WAFFLE_TYPE::WAFFLE_1);
    EXPECT_EQ(loader.DataToCageType(4), CAGE_TYPE::NONE);
    // 13 is the last target number with a type; the numbers on either side of the range give NONE.
    EXPECT_EQ(LevelLoader::DataToTargetType(13), TARGET_TYPE::ROCK_CANDY);
    EXPECT_EQ(LevelLoader::DataToTargetType(14), TARGET_TYPE::NONE);
    EXPECT_EQ(LevelLoader::DataToTargetType(-1), TARGET_TYPE::NONE);
}

// The optional properties are given values first, so that the empty lists and zeros afterwards are
// the work of Clear and not of a level that lacked them.
TEST(LevelLoader, ClearEmptiesTheLevelButKeepsSizeScoresAndNames) {
    LevelLoader loader;
    json level = test::SmallLevel();
    level["properties"]["gingerbread"] = "1,0,0,0,0,0";
    level["properties"]["gingerbread_weight"] = "5,0,0,0,0,0";
    level["properties"]["gingerbread_generate_marker"] = "1";
    level["properties"]["gingerbread_max_on_board"] = 2;
    level["properties"]["collectible_collect_marker"] = "1";
    level["properties"]["collectible_collect_node_marker"] = "4";
    level["properties"]["collectible_generate_marker"] = "0";
    level["properties"]["collectible_max_on_board"] = 3;
    level["properties"]["marshmallow_more_than_target"] = 1;
    level["properties"]["target_4"] = "5,2,7";
    // Set by the caller; neither LoadLevelText nor Clear changes it.
    loader.level = 12;
    ASSERT_TRUE(Load(loader, level));

    loader.Clear();
    EXPECT_THAT(loader.tileLayerData, IsEmpty());
    EXPECT_THAT(loader.waffleLayerData, IsEmpty());
    EXPECT_THAT(loader.itemLayerData, IsEmpty());
    EXPECT_THAT(loader.cageLayerData, IsEmpty());
    EXPECT_THAT(loader.usingCookies, IsEmpty());
    EXPECT_THAT(loader.usingColors, IsEmpty());
    EXPECT_THAT(loader.cookieWeight, IsEmpty());
    EXPECT_THAT(loader.usingGingerbreads, IsEmpty());
    EXPECT_THAT(loader.gingerbreadWeight, IsEmpty());
    EXPECT_THAT(loader.gingerbreadMarkers, IsEmpty());
    EXPECT_THAT(loader.collectibleCollectColumnMarkers, IsEmpty());
    EXPECT_THAT(loader.collectibleCollectNodeMarkers, IsEmpty());
    EXPECT_THAT(loader.collectibleGenerateMarkers, IsEmpty());
    EXPECT_EQ(loader.maxGingerbread, 0);
    EXPECT_EQ(loader.target1Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader.target1Amount, 0);
    EXPECT_EQ(loader.target1Color, 0);
    EXPECT_EQ(loader.target4Type, TARGET_TYPE::NONE);
    EXPECT_EQ(loader.target4Amount, 0);
    EXPECT_EQ(loader.target4Color, 0);
    EXPECT_EQ(loader.collectibleMaxOnBoard, 0);
    EXPECT_EQ(loader.marshmallowMoreThanTarget, 0);
    // untouched
    EXPECT_EQ(loader.level, 12);
    EXPECT_EQ(loader.column, 3);
    EXPECT_EQ(loader.row, 2);
    EXPECT_EQ(loader.moves, 20);
    EXPECT_EQ(loader.score1Star, 500);
    EXPECT_EQ(loader.score3Star, 1500);
    EXPECT_EQ(loader.cake, 2);
    EXPECT_EQ(loader.targetText, "Collect blue cookies");
    // The ids 0 to 6 of the small level. They outlive Clear because later levels may rely on them.
    EXPECT_EQ(loader.TileNames().size(), 7u);
}

// LoadLevel reads "Levels/<level>" under the asset root.
class LevelResources : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes that run at the same time apart. The
    // old root is read before the new one is set, so that TearDown can put it back.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("crumb_levels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "Levels");
        previous_ = AssetRoot();
        SetAssetRoot(dir_);
    }
    // Runs after a failed ASSERT in the test body too, so later tests, such as the one on the
    // shipped level, find the usual root again.
    void TearDown() override {
        SetAssetRoot(previous_);
        std::filesystem::remove_all(dir_);
    }
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before a loader opens it.
    void Write(int level, const json& document) {
        std::ofstream(dir_ / "Levels" / (std::to_string(level) + ".json")) << document.dump();
    }

    std::filesystem::path dir_;
    std::filesystem::path previous_;
};

// The level field keeps the number that was asked for, 5, while the data is still that of level 4,
// so a caller must go by the return value.
TEST_F(LevelResources, AMissingLevelLeavesThePreviousOneInPlace) {
    Write(4, test::SmallLevel());
    LevelLoader loader;
    loader.level = 4;
    ASSERT_TRUE(loader.LoadLevel());

    // Created after the good load, so the list holds just what the failed one logs.
    test::LogCapture log;
    loader.level = 5;
    EXPECT_FALSE(loader.LoadLevel());
    EXPECT_THAT(log.Errors(), ElementsAre("Can not load level data"));
    EXPECT_EQ(loader.level, 5);
    EXPECT_EQ(loader.itemLayerData.size(), 6u);
    EXPECT_THAT(loader.usingColors, ElementsAre(1, 5));
    EXPECT_EQ(loader.target1Amount, 10);
}

// Passing true overwrites the level field with 999 and leaves it there. Just 999.json is written,
// so reading level 3 would fail.
TEST_F(LevelResources, DebugLoadsLevel999) {
    json debug = test::SmallLevel();
    debug["properties"]["moves"] = 99;
    Write(999, debug);
    LevelLoader loader;
    loader.level = 3;
    ASSERT_TRUE(loader.LoadLevel(true));
    EXPECT_EQ(loader.level, 999);
    EXPECT_EQ(loader.moves, 99);
}

// The first loader registers itself and a second one does not take its place; once both are gone
// the pointer is null again. The opening check relies on earlier tests having destroyed their
// loaders.
TEST(LevelLoader, TheFirstLoaderIsTheInstance) {
    ASSERT_EQ(LevelLoader::instance, nullptr);
    {
        LevelLoader first;
        LevelLoader second;
        EXPECT_EQ(LevelLoader::instance, &first);
    }
    EXPECT_EQ(LevelLoader::instance, nullptr);
}

TEST(ShippedLevels, LevelOneHasTheTutorialPiecesWhereTheTutorialPointsAt) {
    LevelLoader loader;
    loader.level = 1;
    ASSERT_TRUE(loader.LoadLevel()) << loader.LastError();
    // The cell numbers below depend on this width: a cell is row x 9 + column, so 5 is row 0,
    // column 5, and 14 is row 1, column 5, directly next to it.
    ASSERT_EQ(loader.column, 9);
    // The tutorial swap of cells 5 and 14 lines up three red cookies in row 1.
    EXPECT_EQ(loader.itemLayerData[5], I::COOKIE_5);
    // Cells 12 and 13 are row 1, columns 3 and 4. Swapping 5 with 14 brings the red cookie to
    // column 5 and completes the line.
    EXPECT_EQ(loader.itemLayerData[12], I::COOKIE_5);
    EXPECT_EQ(loader.itemLayerData[13], I::COOKIE_5);
    EXPECT_EQ(loader.itemLayerData[14], I::COOKIE_1);
    // Drawn piece by piece: no random cookie can lengthen the taught line.
    for (const I piece : loader.itemLayerData) EXPECT_NE(piece, I::COOKIE_RAMDOM);
    // The line that is taught also counts towards the goal: colour 5 is the red of COOKIE_5.
    EXPECT_EQ(loader.target1Type, TARGET_TYPE::COOKIE);
    EXPECT_EQ(loader.target1Color, 5);
}

}  // namespace
}  // namespace crumb
