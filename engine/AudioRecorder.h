#pragma once

#include "engine/AudioPlayer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// The headless sound output: plays nothing and writes down every request,
// so tests can check which sounds a game event asked for, and when.
class AudioRecorder : public AudioPlayer {
public:
    enum class Kind { PlayOnce, PlayMusic, StopMusic, MusicVolume };

    struct Event {
        Kind kind;
        std::string clip;   // empty for StopMusic and MusicVolume
        float volume;       // the volume the request would sound at
        std::int64_t tick;  // from the clock, 0 without one
    };

    // The clock stamps each event with the game tick it happened on.
    explicit AudioRecorder(std::function<std::int64_t()> clock = {});

    const std::vector<Event>& Events() const { return events_; }
    // The effect clips played, in order.
    std::vector<std::string> ClipsPlayed() const;
    int TimesPlayed(std::string_view clip) const;
    void Clear() { events_.clear(); }

protected:
    void OnPlayOnce(std::string_view clip, float volume) override;
    void OnPlayMusic(std::string_view clip, float volume) override;
    void OnStopMusic() override;
    void OnMusicVolume(float volume) override;

private:
    void Record(Kind kind, std::string_view clip, float volume);

    std::function<std::int64_t()> clock_;
    std::vector<Event> events_;
};

}  // namespace crumb
