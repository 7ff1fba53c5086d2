/*
 * Checks and clamps each request, then hands the backend's hooks a volume already worked out.
 * Music state changes before its hook runs, so a hook that asks this class sees the new state.
 */
#include "engine/AudioPlayer.h"

#include "engine/Log.h"

#include <algorithm>
#include <cmath>

namespace crumb {
namespace {

float Clamped(float volume) {
    // std::clamp would return a NaN unchanged, as comparisons with it are false, so it becomes
    // silence first.
    if (std::isnan(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void AudioPlayer::PlayOnce(std::string_view clip, float volumeScale) {
    if (clip.empty()) {
        Log().warn("Asked to play a sound without a name");
        return;
    }
    OnPlayOnce(clip, Clamped(volumeScale) * masterVolume_);
}

void AudioPlayer::PlayMusic(std::string_view clip) {
    if (clip.empty()) {
        StopMusic();
        return;
    }
    music_ = clip;
    OnPlayMusic(clip, EffectiveMusicVolume());
}

void AudioPlayer::StopMusic() {
    if (music_.empty()) return;
    music_.clear();
    OnStopMusic();
}

void AudioPlayer::SetMusicVolume(float volume) {
    // Read before the field changes; afterwards the comparison would find no difference and the
    // backend would keep the old volume.
    const float before = EffectiveMusicVolume();
    musicVolume_ = Clamped(volume);
    MusicVolumeMayHaveChanged(before);
}

void AudioPlayer::SetMasterVolume(float volume) {
    const float before = EffectiveMusicVolume();
    masterVolume_ = Clamped(volume);
    MusicVolumeMayHaveChanged(before);
}

void AudioPlayer::SetMusicIgnoresMaster(bool ignores) {
    const float before = EffectiveMusicVolume();
    musicIgnoresMaster_ = ignores;
    MusicVolumeMayHaveChanged(before);
}

float AudioPlayer::EffectiveMusicVolume() const {
    // Music at 0.5 under a master of 0.5 sounds at 0.25, or at 0.5 when it ignores the master.
    return musicIgnoresMaster_ ? musicVolume_ : musicVolume_ * masterVolume_;
}

// A fade sets the volume every frame and the backend hears every step that
// changes something; setting the volume it already has is no event.
void AudioPlayer::MusicVolumeMayHaveChanged(float before) {
    const float now = EffectiveMusicVolume();
    if (now != before) OnMusicVolume(now);
}

}  // namespace crumb
