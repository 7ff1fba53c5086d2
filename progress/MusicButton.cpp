/*
 * Switches the background music between volume 1 and 0 and keeps the choice under music_on. Awake
 * restores the stored choice and Toggle flips it. The sprite callback only swaps, so the picture
 * has to start out as "on" to stay in step with m_on.
 */
#include "progress/MusicButton.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "progress/BackgroundMusic.h"
#include "progress/PreferenceKeys.h"

namespace crumb {

MusicButton::MusicButton(std::function<void()> swapSprite, Preferences* store)
    : swapSprite_(std::move(swapSprite)), store_(store) {}

void MusicButton::Awake() {
    Preferences& store = store_ ? *store_ : GamePreferences();
    m_on = store.GetInt(pref::music_on, 0) == 1;
    if (!m_on && swapSprite_) swapSprite_();
}

void MusicButton::Toggle() {
    m_on = !m_on;
    GameObject* object = scene().Find(BackgroundMusic::kObjectName);
    // Without a music object the press is still stored and the picture still swaps.
    if (BackgroundMusic* music = object ? object->GetComponent<BackgroundMusic>() : nullptr)
        music->SetVolume(m_on ? 1.0f : 0.0f);
    else
        Log().warn("MusicButton: no \"{}\" object to switch", BackgroundMusic::kObjectName);
    Preferences& store = store_ ? *store_ : GamePreferences();
    store.SetInt(pref::music_on, m_on ? 1 : 0);
    if (swapSprite_) swapSprite_();
}

}  // namespace crumb
