/*
 * Keeps one music object alive across scene changes and sets its volume from the music preference.
 * Awake claims the shared Instance, then sets the starting volume and clip. After that, fades and
 * direct volume changes first stop the routine held in fade_, so an older fade cannot overwrite a
 * newer request.
 */
#include "progress/BackgroundMusic.h"

#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>

namespace crumb {

Handle<BackgroundMusic> BackgroundMusic::Instance;

BackgroundMusic::BackgroundMusic(AudioPlayer& audioSource, Preferences* store, std::string clip)
    : m_audioSource(audioSource), store_(store), clip_(std::move(clip)) {}

void BackgroundMusic::Awake() {
    // An object that fails the claim leaves here, before it can touch the player's volume or clip.
    if (!ClaimInstance(Instance, this)) return;
    DontDestroyOnLoad(&gameObject());
    m_audioSource.SetMusicIgnoresMaster(true);
    m_audioSource.SetMusicVolume(MusicOn() ? 1.0f : 0.0f);
    if (m_audioSource.MusicClip() != clip_) m_audioSource.PlayMusic(clip_);
}

bool BackgroundMusic::MusicOn() const {
    const Preferences& store = store_ ? *store_ : GamePreferences();
    return store.GetInt(pref::music_on, 0) == 1;
}

void BackgroundMusic::FadeIn() {
    if (MusicOn()) StartFade(Fade::In);
}

void BackgroundMusic::FadeOut() {
    if (MusicOn()) StartFade(Fade::Out);
}

void BackgroundMusic::SetVolume(float volume) {
    StopRoutine(fade_);
    m_audioSource.SetMusicVolume(volume);
}

void BackgroundMusic::StartFade(Fade fadeType) {
    // Two fades at once would pull the volume both ways each frame.
    StopRoutine(fade_);
    fade_ = StartRoutine(FadeAudio(1.0f, fadeType));
}

Routine BackgroundMusic::FadeAudio(float time, Fade fadeType, RoutineName) {
    const float from = fadeType == Fade::In ? 0.0f : 1.0f;
    const float to = fadeType == Fade::In ? 1.0f : 0.0f;
    const float rate = 1.0f / std::max(time, 0.001f);
    float i = 0.0f;
    while (i <= 1.0f) {
        // The step comes before the volume is set: at rate 1 with 0.3 s frames the fade-in gives
        // 0.3, 0.6, 0.9, then 1.2 clamped to 1, so the last step lands exactly on `to`.
        i += rate * scene().time().deltaTime();
        m_audioSource.SetMusicVolume(from + (to - from) * std::clamp(i, 0.0f, 1.0f));
        co_await NextFrame{};
    }
}

}  // namespace crumb
