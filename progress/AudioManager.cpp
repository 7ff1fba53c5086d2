/*
 * Sends named clips to the audio player while the sound preference is on, and gives each limited
 * sound a time stamp that blocks repeats until it passes.
 */
#include "progress/AudioManager.h"

#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "progress/PreferenceKeys.h"


namespace crumb {

Handle<AudioManager> AudioManager::instance;

namespace {

// The order must match Limited, whose values index this table.
constexpr std::array<std::string_view, AudioManager::kLimitedCount> kLimitedClips{
    "cookieCrush",   "bomb",          "bombExplode",        "colRowBreaker",    "colRowBreakerExplode",
    "rainbow",       "rainbowExplode", "drop",              "waffleExplode",    "cageExplode",
    "marshmallowExplode", "chocolateExplode", "rockCandyExplode",
};

std::size_t Index(AudioManager::Limited flag) { return static_cast<std::size_t>(flag); }

}  // namespace

AudioManager::AudioManager(AudioPlayer& efxSource, Preferences* store) : efxSource_(efxSource), store_(store) {}

void AudioManager::Awake() {
    if (!ClaimInstance(instance, this)) return;
    DontDestroyOnLoad(&gameObject());
}

void AudioManager::PlaySingleSound(std::string_view clip) {
    const Preferences& store = store_ ? *store_ : GamePreferences();
    // The preference is read on every request, and an unset one counts as off.
    if (store.GetInt(pref::sound_on, 0) != 1) return;
    efxSource_.PlayOnce(clip, 1.0f);
}

bool AudioManager::IsPlaying(Limited flag) const {
    const std::size_t i = Index(flag);
    // The flag is never cleared; once set, the stamp alone decides.
    return playing_[i] && Now() < playingUntil_[i];
}

void AudioManager::PlayLimited(Limited flag) {
    // A refused request does not extend the wait: with a delay of 0.3, requests at 0, 0.1 and 0.4
    // seconds start the clip at 0 and 0.4.
    if (IsPlaying(flag)) return;
    const std::size_t i = Index(flag);
    playing_[i] = true;
    // The same rounding as a routine's wait of `delay` seconds.
    playingUntil_[i] = Now() + TicksFor(delay) * kUnitsPerTick;
    PlaySingleSound(kLimitedClips[i]);
}

GameUnits AudioManager::Now() const { return scene().time().now(); }

}  // namespace crumb
