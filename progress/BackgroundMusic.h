#pragma once

#include "engine/AudioPlayer.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Scheduler.h"

#include <string>

namespace crumb {

class Preferences;

// The music that plays under every scene (the object named "BackgroundMusic").
// Its volume is the music switch: 1 when "music_on" is 1, else 0. The music
// ignores the effects' master volume, so the sound switch leaves it alone.
class BackgroundMusic : public Component {
public:
    static constexpr const char* kObjectName = "BackgroundMusic";
    static Handle<BackgroundMusic> Instance;

    enum class Fade { In = 0, Out = 1 };

    // Null `store`: the game's own preference store.
    explicit BackgroundMusic(AudioPlayer& audioSource, Preferences* store = nullptr, std::string clip = "music");

    // Fade the music in to 1 or out to 0 over 1 s, only while the music switch is on.
    void FadeIn();
    void FadeOut();
    // Sets the volume at once; a fade under way stops.
    void SetVolume(float volume);

    AudioPlayer& m_audioSource;

protected:
    void Awake() override;

private:
    bool MusicOn() const;
    void StartFade(Fade fadeType);
    // Moves the volume from one end to the other by `1 / time` per second of
    // game time, a step each frame.
    Routine FadeAudio(float time, Fade fadeType, RoutineName = "BackgroundMusic.FadeAudio");

    Preferences* store_;
    std::string clip_;
    RoutineHandle fade_;
};

}  // namespace crumb
