/*
 * Checks the table of preference keys, the typed reads that go through it and the seeding of the
 * sound switches. The reads take a value from the store if it is there with the right type, and
 * otherwise fall back to a default or an empty value.
 */
#include "progress/PreferenceKeys.h"

#include "engine/Preferences.h"
#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace crumb {
namespace {

TEST(PreferenceKeys, EachKeyOnceAndFoundByName) {
    std::set<std::string_view> names;
    for (const auto& key : kPreferenceKeys) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name;
        // Comparing addresses proves that the lookup returns the table's own entry.
        EXPECT_EQ(FindPreferenceKey(key.name), &key);
    }
    EXPECT_EQ(FindPreferenceKey("string_lives"), nullptr);
}

TEST(PreferenceKeys, MissingKeysReadTheirDefaults) {
    Preferences store;
    EXPECT_EQ(ReadIntPreference(store, pref::music_on), 0);
    EXPECT_EQ(ReadIntPreference(store, pref::string_life, 5), 5);
    EXPECT_FLOAT_EQ(ReadFloatPreference(store, pref::timeShowAdsPurchaseFinal), 90.0f);
    EXPECT_FLOAT_EQ(ReadFloatPreference(store, pref::string_timer), 0.0f);
    EXPECT_EQ(ReadTextPreference(store, pref::string_daily_wheel_exit_time), "01/01/0001 00:00:00");
    EXPECT_EQ(ReadTextPreference(store, pref::dailymission_dat), "");

    store.SetInt(pref::string_life, 2);
    // A stored value wins over the default the caller passes.
    EXPECT_EQ(ReadIntPreference(store, pref::string_life, 5), 2);
}

TEST(PreferenceKeys, WrongTypeOrUnknownKeyReadsEmptyWithAWarning) {
    Preferences store;
    store.SetFloat(pref::string_timer, 12.5f);
    testing::LogLines log;
    // The stored 12.5 is not converted to an integer; the read gives 0 and logs a warning.
    EXPECT_EQ(ReadIntPreference(store, pref::string_timer), 0);
    EXPECT_EQ(ReadTextPreference(store, "no_such_key"), "");
    EXPECT_NE(log.Text().find("wrong type"), std::string::npos);
    EXPECT_NE(log.Text().find("not one the game uses"), std::string::npos);
}

TEST(PreferenceKeys, FirstStartSeedsBothSwitchesOnAndKeepsThePlayersChoice) {
    Preferences fresh;
    SeedSoundSwitches(fresh);
    EXPECT_EQ(fresh.GetInt("music_on", -1), 1);
    EXPECT_EQ(fresh.GetInt("sound_on", -1), 1);

    Preferences chosen;
    // Only one switch is set, so seeding has to treat the two separately and fill in just the
    // other.
    chosen.SetInt("music_on", 0);
    SeedSoundSwitches(chosen);
    EXPECT_EQ(chosen.GetInt("music_on", -1), 0);
    EXPECT_EQ(chosen.GetInt("sound_on", -1), 1);
}

}  // namespace
}  // namespace crumb
