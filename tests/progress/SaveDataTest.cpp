/*
 * Checks `SaveData` as JSON text in both directions. `kTwoLevels` and `TwoLevels` are one and the
 * same save, as text and as object, so a new field has to go into both. The writing tests compare
 * whole strings, while the reading tests feed in altered text, mostly made from `kTwoLevels` by
 * `Edited`. A parse gives either data or a non-empty error, and the tests assert on the data
 * before they dereference it.
 */
#include "progress/SaveData.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace crumb {
namespace {

// A save of a player two levels in, as the writer lays it out.
const std::string kTwoLevels =
    R"({"player_coin":250,"opened_level":3,"single_breaker":1,"row_breaker":2,)"
    R"("column_breaker":3,"rainbow_breaker":4,"oven_breaker":5,"begin_five_moves":6,)"
    R"("begin_rainbow":7,"begin_bomb_breaker":8,"facebook_id":"1029384756",)"
    R"("level_statistics":[{"level_number":2,"level_score":1800,"level_star":1},)"
    R"({"level_number":1,"level_score":5400,"level_star":3}]})";

// The object whose JSON must equal `kTwoLevels`. The eight counters hold 1 to 8, no two alike, so
// a writer that swapped two of them would change the text.
SaveData TwoLevels() {
    SaveData data;
    data.playerCoin = 250;
    data.openedLevel = 3;
    data.facebookID = "1029384756";
    data.singleBreaker = 1;
    data.rowBreaker = 2;
    data.columnBreaker = 3;
    data.rainbowBreaker = 4;
    data.ovenBreaker = 5;
    data.beginFiveMoves = 6;
    data.beginRainbow = 7;
    data.beginBombBreaker = 8;
    // Saved in the order played, not sorted by level.
    data.levelStatistics = {{2, 1800, 1}, {1, 5400, 3}};
    return data;
}

// `kTwoLevels` with the first `from` replaced by `to`.
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = kTwoLevels;
    const auto at = text.find(from);
    // EXPECT, because ASSERT needs a function returning void. A `from` that no longer occurs fails
    // the test here, and the text comes back unedited instead of `replace` throwing on npos.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(SaveData, WritesTheKeysInOrderWithoutWhitespace) {
    // Comparing the whole text pins key order, spacing and the order of the level records at once.
    EXPECT_EQ(TwoLevels().ToJsonText(), kTwoLevels);
    // A default save still writes each key: the opened level starts at 1, the counters at 0, and
    // the records are an empty array, not left out.
    EXPECT_EQ(SaveData{}.ToJsonText(),
              R"({"player_coin":0,"opened_level":1,"single_breaker":0,"row_breaker":0,)"
              R"("column_breaker":0,"rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,)"
              R"("begin_rainbow":0,"begin_bomb_breaker":0,"facebook_id":"","level_statistics":[]})");
}

TEST(SaveData, ReadsBackWhatItWrote) {
    auto data = TwoLevels();
    data.playerCoin = std::numeric_limits<std::int32_t>::min();
    data.rowBreaker = std::numeric_limits<std::int32_t>::max();
    // Characters the writer has to escape (quotes, a backslash, the control byte 01) next to a
    // two-byte UTF-8 letter that must survive unchanged.
    data.facebookID = "\"quoted\" \\ \xC3\xA9 \x01";
    const auto parsed = SaveData::FromJsonText(data.ToJsonText());
    ASSERT_TRUE(parsed.data) << parsed.error;
    EXPECT_EQ(*parsed.data, data);
}

TEST(SaveData, LooksKeysUpByNameAndTakesIntegersThroughTheirText) {
    // The keys run in reverse order and some integers are strings. Spaces around the digits and
    // one sign are accepted, so " 77 " reads as 77 and "+4" as 4, and the unknown key is ignored.
    const std::string shuffled =
        R"({"level_statistics":[{"level_star":"2","level_score":" 77 ","level_number":"+4"}],)"
        R"("facebook_id":"","begin_bomb_breaker":0,"begin_rainbow":0,"begin_five_moves":0,)"
        R"("oven_breaker":0,"rainbow_breaker":0,"column_breaker":0,"row_breaker":0,)"
        R"("single_breaker":"-3","opened_level":2,"player_coin":"12","unknown_key":[1]})";
    const auto parsed = SaveData::FromJsonText(shuffled);
    ASSERT_TRUE(parsed.data) << parsed.error;
    EXPECT_EQ(parsed.data->playerCoin, 12);
    EXPECT_EQ(parsed.data->singleBreaker, -3);
    EXPECT_EQ(parsed.data->openedLevel, 2);
    ASSERT_EQ(parsed.data->levelStatistics.size(), 1u);
    EXPECT_EQ(parsed.data->levelStatistics[0], (LevelRecord{4, 77, 2}));
}

TEST(SaveData, AnOpenedLevelBelowOneReadsAsOne) {
    // The last value is the smallest int32 as a string: it is in range, so it must be raised to 1
    // and not rejected.
    for (const char* stored : {"0", "-5", "\"-2147483648\""}) {
        SCOPED_TRACE(stored);
        const auto parsed = SaveData::FromJsonText(Edited(R"("opened_level":3)",
                                                          std::string(R"("opened_level":)") + stored));
        ASSERT_TRUE(parsed.data) << parsed.error;
        EXPECT_EQ(parsed.data->openedLevel, 1);
    }
}

TEST(SaveData, RejectsDamageInsteadOfReadingZeros) {
    struct Case {
        const char* what;
        std::string text;
    };
    // Most cases make a single change to the good save, so only that change can cause the
    // rejection. The 32-bit cases sit one step outside the range: 2147483647 would fit, 2147483648
    // does not. "the records missing" renames the key to "x", which keeps the JSON well formed.
    const Case cases[] = {
        {"empty", ""},
        {"not JSON", "cookie"},
        {"cut short", kTwoLevels.substr(0, kTwoLevels.size() - 1)},
        {"an array", "[" + kTwoLevels + "]"},
        {"a string", R"("{}")"},
        {"text after the object", kTwoLevels + "{}"},
        {"a key missing", Edited(R"("oven_breaker":5,)", "")},
        {"the records missing", Edited(R"(,"level_statistics":[)", R"(,"x":[)")},
        {"the id missing", Edited(R"("facebook_id":"1029384756",)", "")},
        {"a word for a number", Edited(R"("player_coin":250)", R"("player_coin":"lots")")},
        {"a fraction", Edited(R"("player_coin":250)", R"("player_coin":2.5)")},
        {"a whole fraction", Edited(R"("player_coin":250)", R"("player_coin":250.0)")},
        {"a boolean", Edited(R"("player_coin":250)", R"("player_coin":true)")},
        {"null", Edited(R"("player_coin":250)", R"("player_coin":null)")},
        {"above 32 bits", Edited(R"("player_coin":250)", R"("player_coin":2147483648)")},
        {"below 32 bits", Edited(R"("player_coin":250)", R"("player_coin":-2147483649)")},
        {"text above 32 bits", Edited(R"("player_coin":250)", R"("player_coin":"99999999999")")},
        {"empty text", Edited(R"("player_coin":250)", R"("player_coin":"")")},
        {"two signs", Edited(R"("player_coin":250)", R"("player_coin":"+-1")")},
        {"hex text", Edited(R"("player_coin":250)", R"("player_coin":"0x10")")},
        {"the id a number", Edited(R"("facebook_id":"1029384756")", R"("facebook_id":1029384756)")},
        {"the records an object",
         kTwoLevels.substr(0, kTwoLevels.find(R"("level_statistics")")) + R"("level_statistics":{}})"},
        {"a record no object", Edited(R"({"level_number":2,"level_score":1800,"level_star":1})", "7")},
        {"a record key missing", Edited(R"("level_score":1800,)", "")},
        {"a record value no integer", Edited(R"("level_star":1)", R"("level_star":"one")")},
        {"not UTF-8", Edited("1029384756", "10\xFF")},
        {"nested too deep", std::string(100000, '[') + std::string(100000, ']')},
        {"an id nested too deep",
         Edited(R"("1029384756")", std::string(200000, '[') + std::string(200000, ']'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = SaveData::FromJsonText(c.text);
        // The message is cut to 200 characters because the nesting cases are at least 200,000
        // long.
        EXPECT_FALSE(parsed.data) << c.text.substr(0, 200);
        EXPECT_FALSE(parsed.error.empty());
    }
}

TEST(SaveData, AnIdThatIsNotUtf8IsStillSavable) {
    SaveData data;
    // FF never occurs in UTF-8. Reading rejects it, as "not UTF-8" above shows, but writing
    // replaces it, so an odd id cannot stop the player's progress from being saved.
    data.facebookID = "ab\xFF";
    const auto parsed = SaveData::FromJsonText(data.ToJsonText());
    ASSERT_TRUE(parsed.data) << parsed.error;
    EXPECT_EQ(parsed.data->facebookID, "ab\xEF\xBF\xBD");  // the bad byte became U+FFFD
}

}  // namespace
}  // namespace crumb
