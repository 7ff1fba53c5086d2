#pragma once

#include <array>
#include <string_view>

namespace crumb {

class Preferences;

// Every key the game keeps in the preference store. Callers use these names
// rather than spelling the text again, so a typo cannot quietly read a default.
namespace pref {
inline constexpr std::string_view music_on = "music_on";
inline constexpr std::string_view sound_on = "sound_on";
inline constexpr std::string_view Rated = "Rated";
inline constexpr std::string_view first_time_fb_login = "first_time_fb_login";
inline constexpr std::string_view firstTimePlay = "firstTimePlay";
inline constexpr std::string_view string_life = "string_life";
inline constexpr std::string_view string_timer = "string_timer";
inline constexpr std::string_view string_exit_date_time = "string_exit_date_time";
inline constexpr std::string_view string_daily_reward = "string_daily_reward";
inline constexpr std::string_view string_daily_reward_exit_time = "string_daily_reward_exit_time";
inline constexpr std::string_view string_daily_reward_timer = "string_daily_reward_timer";
inline constexpr std::string_view string_daily_wheel_exit_time = "string_daily_wheel_exit_time";
inline constexpr std::string_view string_daily_wheel_timer = "string_daily_wheel_timer";
inline constexpr std::string_view dailygift = "dailygift";
inline constexpr std::string_view PrevDay = "PrevDay";
inline constexpr std::string_view GetGiftVideo = "GetGiftVideo";
inline constexpr std::string_view DailyReset = "DailyReset";
inline constexpr std::string_view dailymission_dat = "dailymission.dat";
inline constexpr std::string_view timeShowAdsPurchaseFinal = "timeShowAdsPurchaseFinal";
inline constexpr std::string_view OpenAdsOnAwake = "OpenAdsOnAwake";
// The social account this device's progress was last merged with; kept
// after a logout, so a later login of another account asks first.
inline constexpr std::string_view fb_progress_account = "fb_progress_account";
// The player's answer to the ads' consent prompt: 1 yes, 0 no, missing: not asked.
inline constexpr std::string_view ads_consent = "ads_consent";
}  // namespace pref

enum class PreferenceType { Int, Float, Text };

// What a read of a missing key yields.
enum class PreferenceDefault {
    Fixed,    // the number or text in the table
    MaxLife,  // the lives setting `maxLife`
    Absent,   // only whether the key exists matters
};

struct PreferenceKey {
    std::string_view name;
    PreferenceType type;
    PreferenceDefault rule;
    double number;          // Int and Float keys with a Fixed default
    std::string_view text;  // Text keys with a Fixed default
};

// The date text that means "no moment recorded" (see DateTimeText.h).
inline constexpr std::string_view kNoMoment = "01/01/0001 00:00:00";

inline constexpr std::array<PreferenceKey, 22> kPreferenceKeys{{
    // "music_on" and "sound_on" read 0 when missing; the first start seeds both to 1.
    {pref::music_on, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::sound_on, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::Rated, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::first_time_fb_login, PreferenceType::Int, PreferenceDefault::Absent, 0, {}},
    {pref::firstTimePlay, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::string_life, PreferenceType::Int, PreferenceDefault::MaxLife, 0, {}},
    {pref::string_timer, PreferenceType::Float, PreferenceDefault::Fixed, 0, {}},
    {pref::string_exit_date_time, PreferenceType::Text, PreferenceDefault::Fixed, 0, kNoMoment},
    {pref::string_daily_reward, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::string_daily_reward_exit_time, PreferenceType::Text, PreferenceDefault::Fixed, 0, kNoMoment},
    {pref::string_daily_reward_timer, PreferenceType::Float, PreferenceDefault::Fixed, 0, {}},
    {pref::string_daily_wheel_exit_time, PreferenceType::Text, PreferenceDefault::Fixed, 0, kNoMoment},
    {pref::string_daily_wheel_timer, PreferenceType::Float, PreferenceDefault::Fixed, 0, {}},
    {pref::dailygift, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::PrevDay, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::GetGiftVideo, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::DailyReset, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::dailymission_dat, PreferenceType::Text, PreferenceDefault::Fixed, 0, {}},
    {pref::timeShowAdsPurchaseFinal, PreferenceType::Float, PreferenceDefault::Fixed, 90, {}},
    {pref::OpenAdsOnAwake, PreferenceType::Int, PreferenceDefault::Fixed, 0, {}},
    {pref::fb_progress_account, PreferenceType::Text, PreferenceDefault::Fixed, 0, {}},
    {pref::ads_consent, PreferenceType::Int, PreferenceDefault::Absent, 0, {}},
}};

// The table entry of `name`, or null for a key the game does not use.
const PreferenceKey* FindPreferenceKey(std::string_view name);

// Reads a key of the table with its own default; `maxLife` serves the lives key.
// A key outside the table, or read as the wrong type, yields 0 or the empty text.
int ReadIntPreference(const Preferences& store, std::string_view name, int maxLife = 0);
float ReadFloatPreference(const Preferences& store, std::string_view name);
std::string ReadTextPreference(const Preferences& store, std::string_view name);

// First start: both sound switches begin on. Keys the player already set stay.
void SeedSoundSwitches(Preferences& store);

}  // namespace crumb
