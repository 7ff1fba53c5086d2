/*
 * Keeps the button's switch, the player's master volume, the stored setting and the picture in
 * step as the button is pressed.
 */
#include "progress/SoundButton.h"

#include "engine/Preferences.h"
#include "progress/PreferenceKeys.h"

namespace crumb {

SoundButton::SoundButton(AudioPlayer& player, std::function<void()> swapSprite, Preferences* store)
    : player_(player), swapSprite_(std::move(swapSprite)), store_(store) {}

void SoundButton::Awake() {
    Preferences& store = store_ ? *store_ : GamePreferences();
    // Only a stored 1 counts as on; a missing key reads as the default 0.
    m_on = store.GetInt(pref::sound_on, 0) == 1;
    if (!m_on && swapSprite_) swapSprite_();
}

void SoundButton::Toggle() {
    player_.SetMasterVolume(m_on ? 0.0f : 1.0f);
    m_on = !m_on;
    Preferences& store = store_ ? *store_ : GamePreferences();
    store.SetInt(pref::sound_on, m_on ? 1 : 0);
    if (swapSprite_) swapSprite_();
}

}  // namespace crumb
