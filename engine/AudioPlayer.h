#pragma once

#include <string>
#include <string_view>

namespace crumb {

// The game's sound output: effect clips played once each, over one another,
// and one music channel. Clips are named as the sound catalogue names them.
//
// The volumes live here so every backend agrees on them; a backend only
// turns the requests into sound (the On... hooks). Fades are the caller's
// volume steps: a routine sets the music volume a little each frame.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Plays a clip once at volumeScale times the master volume, over
    // whatever else is playing.
    void PlayOnce(std::string_view clip, float volumeScale = 1.0f);

    // Starts the music channel on a clip, looping, replacing what it played.
    void PlayMusic(std::string_view clip);
    void StopMusic();
    bool MusicPlaying() const { return !music_.empty(); }
    const std::string& MusicClip() const { return music_; }

    // 0 (silent) to 1; values outside are clamped.
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume_; }

    // The master switch of the effects: 0 silences every effect, 1 plays them
    // at their own volume. The music channel follows it too unless told to
    // ignore it, as the game's own music player is.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    void SetMusicIgnoresMaster(bool ignores);
    bool MusicIgnoresMaster() const { return musicIgnoresMaster_; }

    // What the music channel actually sounds at.
    float EffectiveMusicVolume() const;

protected:
    virtual void OnPlayOnce(std::string_view clip, float volume) = 0;
    virtual void OnPlayMusic(std::string_view clip, float volume) = 0;
    virtual void OnStopMusic() = 0;
    virtual void OnMusicVolume(float volume) = 0;

private:
    void MusicVolumeMayHaveChanged(float before);

    std::string music_;
    float musicVolume_ = 1.0f;
    float masterVolume_ = 1.0f;
    bool musicIgnoresMaster_ = false;
};

}  // namespace crumb
