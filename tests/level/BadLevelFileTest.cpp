/*
 * Hands LevelLoader documents with a fault in them and checks that loading fails with a message
 * that fits the fault. The rows of a table become parameterised tests: a row either changes a
 * fresh copy of the small valid level or supplies raw text, and the loader must return false, keep
 * the message and log one error. Two further tests cover values too deep or too long to quote in
 * full, and what the loader's fields hold after a load that stops halfway.
 */
#include "level/LevelLoader.h"

#include "engine/JsonRead.h"

#include "tests/level/LevelTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace crumb {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;

// One row of the table. A row fills either breakIt or rawText and leaves the other null; the level
// changed by breakIt goes through the same text entry point as the raw text.
struct BrokenLevel {
    const char* what;
    // Works on a copy made for this one test, so a row may wreck the level freely without touching
    // the next row.
    std::function<void(json&)> breakIt;  // applied to a good level; null for the raw text below
    const char* rawText;
    // Matched as a substring, so a row can leave out the file name in front or a long tail.
    const char* message;
};

// Erasing an absent key does nothing, so a mistyped key would leave the level valid and show up as
// a load that succeeds.
void Remove(json& object, const char* key) { object.erase(key); }

// Entries of comma-separated lists count from 1 in the messages, layer cells from 0: writing 40
// into data[4] gives cell 4 and tile id 39, because a layer entry is the id plus 1. The weights
// that reach 2^32 are 5 x 715827882 + 715827886 = 4294967296, which 32 bits would wrap to 0; the
// limit of 1000000 for a single weight already stops the load at entry 1.
const BrokenLevel kBrokenLevels[] = {
    {"not JSON", nullptr, "{\"width\": 3,", "Levels/12: not valid JSON"},
    {"not an object", nullptr, "[1, 2]", "Levels/12: expected a JSON object, got [1,2]"},
    {"no width", [](json& l) { Remove(l, "width"); }, nullptr, "Levels/12: key 'width' is missing"},
    {"width is text", [](json& l) { l["width"] = "three"; }, nullptr, "key 'width': expected a number, got \"three\""},
    {"width of zero", [](json& l) { l["width"] = 0; }, nullptr, "key 'width': expected a number of cells from 1"},
    // The board keeps a row of every colour, and a column, in one 64-bit mask.
    {"wider than the board holds", [](json& l) { l["width"] = 10; }, nullptr,
     "key 'width': expected a number of cells from 1 to 9 (the widest board whose rows of all 6 colours fit the "
     "board's 64-bit masks), got 10"},
    {"taller than the board holds", [](json& l) { l["height"] = 61; }, nullptr,
     "key 'height': expected a number of cells from 1 to 60 (the tallest board whose columns fit"},
    {"moves is a word", [](json& l) { l["properties"]["moves"] = "twenty"; }, nullptr,
     "Levels/12: key 'moves': expected a number, got \"twenty\""},
    {"moves is a fraction", [](json& l) { l["properties"]["moves"] = 20.5; }, nullptr,
     "key 'moves': expected a number, got 20.5"},
    {"moves is true", [](json& l) { l["properties"]["moves"] = true; }, nullptr,
     "key 'moves': expected a number, got true"},
    {"moves beyond 32 bits", [](json& l) { l["properties"]["moves"] = "4294967296"; }, nullptr,
     "key 'moves': expected a number, got \"4294967296\""},
    {"no moves", [](json& l) { Remove(l["properties"], "moves"); }, nullptr, "key 'moves' is missing"},
    {"no target_3", [](json& l) { Remove(l["properties"], "target_3"); }, nullptr, "key 'target_3' is missing"},
    {"target amount not a number", [](json& l) { l["properties"]["target_1"] = "2,ten"; }, nullptr,
     "key 'target_1': entry 2 is not a number: \"ten\""},
    {"target is a number", [](json& l) { l["properties"]["target_1"] = 0; }, nullptr,
     "key 'target_1': expected a text of comma-separated numbers, got 0"},
    {"fewer weights than flags", [](json& l) { l["properties"]["cookies_weight"] = "10,10,10"; }, nullptr,
     "key 'cookies_weight': expected 6 weights, one per entry of 'cookies', got 3"},
    {"a weight of an unused colour does not parse", [](json& l) { l["properties"]["cookies_weight"] = "10,x,10,10,10,10"; },
     nullptr, "key 'cookies_weight': entry 2 is not a number: \"x\""},
    // The board draws colours by counting tickets in 32 bits.
    {"weights that add up to 2^32", [](json& l) { l["properties"]["cookies_weight"] = "715827882,715827882,715827882,715827882,715827882,715827886"; },
     nullptr, "key 'cookies_weight': entry 1 is a weight of 715827882, above the largest of 1000000"},
    {"a weight past the largest of an unused colour", [](json& l) { l["properties"]["cookies_weight"] = "10,10,10,10,10,1000001"; },
     nullptr, "key 'cookies_weight': entry 6 is a weight of 1000001"},
    {"a gingerbread weight past the largest",
     [](json& l) {
         // The small level has no gingerbread keys, and the weights are read only once the flags
         // are given, so this row sets both. 2000000000 still fits a signed 32-bit int, so it is
         // the weight limit that refuses it and not the number parser.
         l["properties"]["gingerbread"] = "1,1,0,0,0,0";
         l["properties"]["gingerbread_weight"] = "10,2000000000,0,0,0,0";
     },
     nullptr, "key 'gingerbread_weight': entry 2 is a weight of 2000000000"},
    {"a target amount of 2^31 - 1", [](json& l) { l["properties"]["target_2"] = "12,2147483647,1"; }, nullptr,
     "key 'target_2': the amount 2147483647 is outside 0 to 1000000"},
    {"a negative target amount", [](json& l) { l["properties"]["target_1"] = "2,-5,1"; }, nullptr,
     "key 'target_1': the amount -5 is outside 0 to 1000000"},
    {"seven colours", [](json& l) { l["properties"]["cookies"] = "1,1,1,1,1,1,1"; }, nullptr,
     "key 'cookies': expected at most 6 colours, as many as the board holds, got 7"},
    {"gingerbread without weights", [](json& l) { l["properties"]["gingerbread"] = "1,0,0,0,0,0"; }, nullptr,
     "key 'gingerbread_weight' is missing"},
    {"marker that is not a number", [](json& l) { l["properties"]["collectible_collect_marker"] = "1,a"; }, nullptr,
     "key 'collectible_collect_marker': entry 2 is not a number: \"a\""},
    {"no properties", [](json& l) { Remove(l, "properties"); }, nullptr, "key 'properties' is missing"},
    {"properties record without a name", [](json& l) { l["properties"] = json::array({{{"value", 1}}}); }, nullptr,
     "key 'properties': expected a record with 'name' and 'value'"},
    {"short layer", [](json& l) { l["layers"][2]["data"].erase(0); }, nullptr,
     "layer 'item_layer': expected 6 entries (3 x 2), got 5"},
    {"missing layer", [](json& l) { l["layers"].erase(3); }, nullptr, "layer 'cage_layer' is missing"},
    {"layer twice", [](json& l) { l["layers"].push_back(l["layers"][0]); }, nullptr, "layer 'tile_layer' appears twice"},
    {"layer saved as base64", [](json& l) { l["layers"][1]["data"] = "AAAAAA=="; }, nullptr,
     "layer 'waffle_layer': key 'data': expected a list of tile ids"},
    {"unknown tile id", [](json& l) { l["layers"][2]["data"][4] = 40; }, nullptr,
     "layer 'item_layer': cell 4 holds tile id 39, which the tileset does not have"},
    {"negative tile id", [](json& l) { l["layers"][0]["data"][0] = -1; }, nullptr,
     "layer 'tile_layer': cell 0 is not a tile id: -1"},
    {"no tiles", [](json& l) { Remove(l["tilesets"][0], "tiles"); }, nullptr, "key 'tiles' is missing"},
    {"tileset in another file", [](json& l) { l["tilesets"][0] = {{"firstgid", 1}, {"source", "crumbellia.tsj"}}; },
     nullptr, "the tileset lives in another file (\"crumbellia.tsj\")"},
    {"tile without image", [](json& l) { l["tilesets"][0]["tiles"]["2"] = json::object(); }, nullptr,
     "key 'tiles': tile 2 has no 'image' text"},
};

// The instantiated suite is called Documents/BadLevelFile, so the plain tests further down can use
// the bare name without mixing two fixtures in one suite.
class BadLevelFile : public ::testing::TestWithParam<BrokenLevel> {};

TEST_P(BadLevelFile, FailsWithOneLineNamingFileKeyAndFault) {
    const BrokenLevel& broken = GetParam();
    // Building a std::string from a null pointer is undefined, hence the test for rows that have
    // no raw text.
    std::string text = broken.rawText ? broken.rawText : "";
    // A std::function made from nullptr is empty and converts to false, which is how the raw text
    // rows skip this block.
    if (broken.breakIt) {
        json level = test::SmallLevel();
        broken.breakIt(level);
        text = level.dump();
    }
    LevelLoader loader;
    // Set up before the load, so that the error line written during it is captured.
    test::LogCapture log;
    EXPECT_FALSE(loader.LoadLevelText("Levels/12", text));
    EXPECT_THAT(loader.LastError(), HasSubstr(broken.message));
    // Exactly one line: a fault must not be reported again by an outer step. ASSERT stops here on
    // an empty list, before the next line indexes it.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_THAT(log.Errors()[0], HasSubstr(broken.message));
}

INSTANTIATE_TEST_SUITE_P(Documents, BadLevelFile, ::testing::ValuesIn(kBrokenLevels),
                         [](const auto& info) {
                             // GoogleTest accepts letters, digits and underscores in a test name
                             // and needs the names to be unique. "no target_3" becomes
                             // "notarget3", so two rows must differ in more than spaces or
                             // punctuation.
                             std::string name;
                             // isalnum is undefined for negative values, which a plain char can
                             // hold, hence the cast.
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

// Nested(2) gives "[[]]": balanced brackets, so the depth is the one thing wrong with the text.
std::string Nested(int depth) { return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']'); }

// A document that nests too deep, or holds huge values, fails with a short
// message and never copies or writes the value whole.
TEST(BadLevelFile, DeepOrHugeValuesFailWithAShortMessage) {
    // dump() without arguments writes no spaces, so the search texts below must be in the compact
    // form "key":"value".
    const std::string good = test::SmallLevel().dump();
    // Replaces the first match in a copy of the good text. If the text is not found, the
    // expectation names it and replace() then throws out_of_range, which ends the test instead of
    // loading an unchanged level.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // 5000 characters of two bytes each, C3 A9. A message cut at a fixed number of bytes could
    // split one in half, which the IsUtf8 check below would catch.
    std::string accents;
    for (int k = 0; k < 5000; ++k) accents += "\u00e9";
    std::string ones;
    // Ends in a comma, which JSON does not allow before a closing bracket; the case that uses it
    // therefore adds a last "1]".
    for (int k = 0; k < 200000; ++k) ones += "1,";
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"deep document", Nested(100000), "nest deeper than 64 levels"},
        {"deep property", with(R"("moves":"20")", R"("moves":)" + Nested(100000)), "nest deeper than 64 levels"},
        {"huge list for a number", with(R"("moves":"20")", R"("moves":[)" + ones + "1]"),
         "key 'moves': expected a number, got [1,1,1"},
        {"a long word of accents", with(R"("moves":"20")", R"("moves":")" + accents + "\""),
         "key 'moves': expected a number, got \"\xC3\xA9"},
        {"a long list entry", with(R"("target_1":"2,10,1")", R"("target_1":"2,)" + accents + "\""),
         "key 'target_1': entry 2 is not a number: \"\xC3\xA9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LevelLoader loader;
        test::LogCapture log;
        EXPECT_FALSE(loader.LoadLevelText("Levels/12", c.text));
        EXPECT_THAT(loader.LastError(), HasSubstr(c.message));
        // The quoted values run to 10000 bytes and more, so a message under 200 bytes shows that
        // they were shortened.
        EXPECT_LT(loader.LastError().size(), 200u);
        EXPECT_TRUE(IsUtf8(loader.LastError())) << loader.LastError();
    }
}

// The loader fills its fields as it reads and does not roll back: layers, moves, targets and the
// first score are in place when the second score fails, and the third keeps its old value.
TEST(BadLevelFile, KeepsWhatWasReadBeforeTheFault) {
    json level = test::SmallLevel();
    level["properties"]["score_2_star"] = "lots";
    LevelLoader loader;
    // A marker that differs from the 1500 in the file, so a score read after the fault would show.
    loader.score3Star = 77;
    EXPECT_FALSE(loader.LoadLevelText("Levels/12", level.dump()));
    EXPECT_EQ(loader.itemLayerData.size(), 6u);
    EXPECT_EQ(loader.moves, 20);
    EXPECT_EQ(loader.target1Amount, 10);
    EXPECT_EQ(loader.score1Star, 500);
    EXPECT_EQ(loader.score3Star, 77);  // after the fault: not read

    // A good file afterwards loads whole and clears the error.
    EXPECT_TRUE(loader.LoadLevelText("Levels/13", test::SmallLevel().dump()));
    EXPECT_EQ(loader.LastError(), "");
    EXPECT_EQ(loader.score3Star, 1500);
}

}  // namespace
}  // namespace crumb
