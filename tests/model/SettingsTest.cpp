/*
 * Checks the settings reader in two ways: against the settings asset that ships with the game, and
 * against small texts written in the tests. Text is parsed into sections, typed getters read a key
 * or fall back to the caller's default, and Configure takes its fields from the same settings. A
 * log capture runs alongside, because a fallback shows itself in the log as well as in the value.
 * It has to be created before the reads whose lines it should catch.
 */
#include "model/Settings.h"

#include "engine/TextAssets.h"
#include "model/Configure.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace crumb {
namespace {

// A missing asset turns into empty text, which does not parse, so the tests see it as settings
// that are not loaded.
Settings Shipped() { return Settings::FromText(LoadTextAsset("settings").value_or(""), "settings.json"); }

// Written out here rather than taken from Configure, so a setting the code
// forgets to read, or one the file misspells, fails this test.
const char* const kFloatKeys[] = {"swapTime", "destroyTime", "dropTime", "changingTime", "hintDelay"};
const char* const kBoolKeys[] = {"checkSwap", "showHint", "FBLeaderboard"};
const char* const kIntKeys[] = {
    "scoreItem", "finishedScoreItem", "bonus1Star", "bonus2Star", "bonus3Star", "package1Amount",
    "package2Amount", "beginFiveMovesLevel", "beginRainbowLevel", "beginBombBreakerLevel",
    "beginFiveMovesCost1", "beginFiveMovesCost2", "beginRainbowCost1", "beginRainbowCost2",
    "beginBombBreakerCost1", "beginBombBreakerCost2", "singleBreakerCost1", "singleBreakerCost2",
    "rowBreakerCost1", "rowBreakerCost2", "columnBreakerCost1", "columnBreakerCost2", "rainbowBreakerCost1",
    "rainbowBreakerCost2", "ovenBreakerCost1", "ovenBreakerCost2", "keepPlayingCost", "plusMoves",
    "watchVideoCoin", "autoPopup", "maxLevel", "FBLoginCoin", "encouragingPopup", "maxLife", "lifeRecoveryHour",
    "lifeRecoveryMinute", "lifeRecoverySecond", "recoveryCostPerLife"};

TEST(ShippedSettings, HoldEverySettingWithItsType) {
    LogLines log;
    const Settings settings = Shipped();
    ASSERT_TRUE(settings.Loaded());
    const auto& section = settings.Section("configure");
    // contains has to come first: the section is const, and looking up an absent key in a const
    // json object is undefined. is_number also accepts a whole number such as 1, while the integer
    // check below refuses 3.0.
    for (const char* key : kFloatKeys) EXPECT_TRUE(section.contains(key) && section[key].is_number()) << key;
    for (const char* key : kBoolKeys) EXPECT_TRUE(section.contains(key) && section[key].is_boolean()) << key;
    for (const char* key : kIntKeys) EXPECT_TRUE(section.contains(key) && section[key].is_number_integer()) << key;

    // Configure must find all it asks for: an absent or mistyped key would leave a line in the
    // log.
    const Configure configure(settings);
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST(ShippedSettings, ValuesFitTheGame) {
    const Configure c(Shipped());
    // Animations are a fraction of a second; a drop time is per cell, so a
    // whole column must still fall in about a second.
    for (float seconds : {c.swapTime, c.destroyTime, c.changingTime}) {
        EXPECT_GT(seconds, 0.0f);
        EXPECT_LT(seconds, 1.0f);
    }
    EXPECT_GT(c.dropTime, 0.0f);
    // Nine cells in at most 1.5 s allow up to about 0.166 s per cell.
    EXPECT_LE(c.dropTime * 9, 1.5f);
    EXPECT_GE(c.hintDelay, 2.0f);
    EXPECT_LE(c.hintDelay, 10.0f);
    EXPECT_TRUE(c.checkSwap);
    EXPECT_TRUE(c.showHint);
    EXPECT_EQ(c.plusMoves, 5);
    EXPECT_EQ(c.maxLevel, 100);
    EXPECT_EQ(c.autoPopup, 0);
    // The begin boosters open on the levels whose map tutorial introduces them.
    EXPECT_EQ(c.beginFiveMovesLevel, 10);
    EXPECT_EQ(c.beginRainbowLevel, 20);
    EXPECT_EQ(c.beginBombBreakerLevel, 23);
    EXPECT_LT(c.bonus1Star, c.bonus2Star);
    EXPECT_LT(c.bonus2Star, c.bonus3Star);
    // The second package is the bigger one and costs more, but less per booster.
    EXPECT_LT(c.package1Amount, c.package2Amount);
    const std::pair<int, int> prices[] = {
        {c.beginFiveMovesCost1, c.beginFiveMovesCost2}, {c.beginRainbowCost1, c.beginRainbowCost2},
        {c.beginBombBreakerCost1, c.beginBombBreakerCost2}, {c.singleBreakerCost1, c.singleBreakerCost2},
        {c.rowBreakerCost1, c.rowBreakerCost2}, {c.columnBreakerCost1, c.columnBreakerCost2},
        {c.rainbowBreakerCost1, c.rainbowBreakerCost2}, {c.ovenBreakerCost1, c.ovenBreakerCost2}};
    for (const auto& [cost1, cost2] : prices) {
        EXPECT_GT(cost1, 0);
        EXPECT_LT(cost1, cost2);
        // Compares the price per booster by cross-multiplying, since integer division would drop
        // the remainder. With made-up amounts 3 and 8 and costs 10 and 20, 20 * 3 = 60 is below 10
        // * 8 = 80, so the second package is cheaper per booster.
        EXPECT_LT(cost2 * c.package1Amount, cost1 * c.package2Amount);
    }
    EXPECT_EQ(c.maxLife, 5);
    // Any split into hours, minutes and seconds passes as long as it adds up to 1800 seconds.
    EXPECT_EQ(c.lifeRecoveryHour * 3600 + c.lifeRecoveryMinute * 60 + c.lifeRecoverySecond, 30 * 60);
}

bool AllOf(const std::string& text, int (*predicate)(int)) {
    // The character goes through unsigned char because the ctype functions are undefined for
    // negative values. Empty text passes, so the callers check the length as well.
    return std::all_of(text.begin(), text.end(), [predicate](unsigned char ch) { return predicate(ch) != 0; });
}

TEST(ShippedSettings, ServiceSectionsHaveValuesOfTheRightForm) {
    LogLines log;
    const Settings s = Shipped();
    const std::string baseUrl = s.GetString("server", "baseUrl", "");
    EXPECT_TRUE(baseUrl.ends_with("face.php?")) << baseUrl;
    const std::string salt = s.GetString("server", "salt", "");
    EXPECT_EQ(salt.size(), 37u);
    EXPECT_TRUE(AllOf(salt, isalnum)) << salt;
    EXPECT_TRUE(s.GetString("share", "baseUrl", "").ends_with("/"));
    EXPECT_FALSE(s.GetString("moreGames", "feedUrl", "").empty());
    EXPECT_FALSE(s.GetString("store", "pageUrl", "").empty());
    EXPECT_FALSE(s.GetString("push", "appId", "").empty());
    EXPECT_EQ(s.GetString("gameServices", "leaderboardId", "").size(), 18u);
    const std::string appKey = s.GetString("ads", "appKey", "");
    EXPECT_EQ(appKey.size(), 8u);
    // Accepts digits and lower-case a to f; a capital letter fails. The lambda captures nothing,
    // so it converts to the function pointer that AllOf takes.
    EXPECT_TRUE(AllOf(appKey, [](int ch) { return int(std::isdigit(ch) || (ch >= 'a' && ch <= 'f')); })) << appKey;
    EXPECT_TRUE(s.GetJson("resourceManager", "replacementTextures").is_array());
    EXPECT_TRUE(log.Empty()) << log.Text();
}

TEST(Settings, WrongTypesFallBackWithOneLineNamingFileAndKey) {
    const auto settings = Settings::FromText(R"({
        // Designers annotate the file.
        "s": {
            "text": "fast", /* a block comment */
            "half": 2.5,
            "huge": 10000000000,
            "negative": -3,
            "one": 1,
            "word": "slow",
            "count": 3,
            "flag": true,
            "list": [1, 2]
        }})",
                                             "annotated.json");
    ASSERT_TRUE(settings.Loaded());
    struct Case {
        const char* what;
        bool ok;  // the value read equals the expected one
        const char* logged;  // expected line, or empty for none
    };
    // Created before the table, because the getters run while the table is being filled and log
    // their lines then.
    LogLines log;
    // The failing cases use different keys, because a key is reported once; so the int and the
    // float case each have a text of their own. Values are not bent to fit: 2.5 is not cut to 2,
    // 10000000000 is above the int limit of 2147483647, and the number 1 does not count as true.
    const Case cases[] = {
        {"int from text", settings.GetInt("s", "text", 7) == 7, "annotated.json key s.text is not a whole number; using the default 7"},
        {"int from fraction", settings.GetInt("s", "half", 7) == 7, "s.half is not a whole number"},
        {"int too big", settings.GetInt("s", "huge", 7) == 7, "s.huge is out of range"},
        {"negative int", settings.GetInt("s", "negative", 7) == -3, ""},
        {"float from int", settings.GetFloat("s", "one", 0.5f) == 1.0f, ""},
        {"float from text", settings.GetFloat("s", "word", 0.5f) == 0.5f, "s.word is not a number; using the default 0.5"},
        {"bool from number", settings.GetBool("s", "one", false) == false, "s.one is not true or false"},
        {"bool", settings.GetBool("s", "flag", false) == true, ""},
        {"text from number", settings.GetString("s", "count", "x") == "x", "s.count is not a text; using the default \"x\""},
        {"missing key", settings.GetInt("s", "absent", 4) == 4, "s.absent is missing; using the default 4"},
        {"missing section", settings.GetBool("t", "flag", true) == true, "t.flag is missing"},
        {"structured", settings.GetJson("s", "list").size() == 2, ""},
    };
    const std::string text = log.Text();
    for (const Case& c : cases) {
        EXPECT_TRUE(c.ok) << c.what;
        if (*c.logged) {
            EXPECT_NE(text.find(c.logged), std::string::npos) << c.what << "\n" << text;
        }
    }
    // Successful reads must stay silent, which the loop cannot show, since it skips a case whose
    // expected line is empty.
    EXPECT_EQ(text.find("negative"), std::string::npos) << text;
    EXPECT_EQ(text.find("s.flag"), std::string::npos) << text;
}

TEST(Settings, AKeyIsReportedOnceHoweverOftenItIsRead) {
    const auto settings = Settings::FromText(R"({"s": {"n": "x"}})", "once.json");
    LogLines log;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(settings.GetInt("s", "n", 1), 1);
    const std::string text = log.Text();
    // Needed beside the next check: with no line at all, find and rfind would both give npos and
    // compare equal.
    EXPECT_NE(text.find("s.n"), std::string::npos);
    EXPECT_EQ(text.find("s.n"), text.rfind("s.n")) << text;
}

TEST(Settings, ABrokenOrMissingFileGivesDefaultsAndOneLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"cut off", R"({"configure": {"swapTime": 0.2,)", "broken.json is not valid JSON"},
        {"not an object", "[1, 2, 3]", "broken.json does not hold an object of sections"},
        {"empty", "", "broken.json is not valid JSON"},
    };
    for (const Case& c : cases) {
        LogLines log;
        const auto settings = Settings::FromText(c.text, "broken.json");
        EXPECT_FALSE(settings.Loaded()) << c.what;
        // The cut-off text does contain swapTime 0.2, but nothing is kept from a text that fails
        // to parse, so the default 0.25 comes back.
        EXPECT_EQ(settings.GetFloat("configure", "swapTime", 0.25f), 0.25f) << c.what;
        EXPECT_EQ(Configure(settings).maxLevel, 100) << c.what;
        const std::string text = log.Text();
        EXPECT_NE(text.find(c.logged), std::string::npos) << c.what << "\n" << text;
        // The first line break must also be the last character, which leaves room for exactly one
        // line although Configure has asked for many keys.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line, not one per key:\n" << text;
    }

    LogLines log;
    const auto missing = Settings::FromAsset("no_such_settings");
    EXPECT_FALSE(missing.Loaded());
    EXPECT_NE(log.Text().find("cannot read no_such_settings"), std::string::npos) << log.Text();
}

}  // namespace
}  // namespace crumb
