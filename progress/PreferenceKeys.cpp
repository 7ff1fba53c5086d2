/*
 * Reads stored preferences through the key table, so that a key's type and default are decided in
 * one place. The three readers go through Typed, which logs an unknown key or a wrong type and
 * returns null; the reader then yields zero or empty text without asking the store.
 */
#include "progress/PreferenceKeys.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "progress/DateTimeText.h"

#include <string>

namespace crumb {

// If the two texts ever differed, a missing key would read as a real moment; this stops the build
// instead.
static_assert(kNoMoment == kEmptyDateTime, "one text means no moment recorded");

const PreferenceKey* FindPreferenceKey(std::string_view name) {
    // The result points into the constant table, so it stays valid for the whole run.
    for (const auto& key : kPreferenceKeys)
        if (key.name == name) return &key;
    return nullptr;
}

namespace {

const PreferenceKey* Typed(std::string_view name, PreferenceType type) {
    const PreferenceKey* key = FindPreferenceKey(name);
    if (!key) {
        Log().warn("Preference key \"{}\" is not one the game uses", name);
        return nullptr;
    }
    if (key->type != type) {
        Log().warn("Preference key \"{}\" read as the wrong type", name);
        return nullptr;
    }
    return key;
}

}  // namespace

int ReadIntPreference(const Preferences& store, std::string_view name, int maxLife) {
    const PreferenceKey* key = Typed(name, PreferenceType::Int);
    if (!key) return 0;
    // With maxLife 5, a missing string_life reads 5, while other Int keys fall back to their table
    // number.
    const int fallback = key->rule == PreferenceDefault::MaxLife ? maxLife : static_cast<int>(key->number);
    return store.GetInt(name, fallback);
}

float ReadFloatPreference(const Preferences& store, std::string_view name) {
    const PreferenceKey* key = Typed(name, PreferenceType::Float);
    return key ? store.GetFloat(name, static_cast<float>(key->number)) : 0.0f;
}

std::string ReadTextPreference(const Preferences& store, std::string_view name) {
    const PreferenceKey* key = Typed(name, PreferenceType::Text);
    return key ? store.GetString(name, key->text) : std::string();
}

void SeedSoundSwitches(Preferences& store) {
    if (!store.HasKey(pref::music_on)) store.SetInt(pref::music_on, 1);
    if (!store.HasKey(pref::sound_on)) store.SetInt(pref::sound_on, 1);
}

}  // namespace crumb
