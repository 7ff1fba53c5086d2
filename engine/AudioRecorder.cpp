/*
 * Turns the four sound hooks into one growing list of events, which the queries scan from the
 * start. The base class settles volumes and drops empty requests first, so a second stop in a row
 * leaves no event.
 */
#include "engine/AudioRecorder.h"

#include <algorithm>
#include <utility>

namespace crumb {

AudioRecorder::AudioRecorder(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}

std::vector<std::string> AudioRecorder::ClipsPlayed() const {
    std::vector<std::string> clips;
    for (const auto& event : events_)
        if (event.kind == Kind::PlayOnce) clips.push_back(event.clip);
    return clips;
}

int AudioRecorder::TimesPlayed(std::string_view clip) const {
    // Music started on the same clip is not counted.
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [clip](const Event& event) {
        return event.kind == Kind::PlayOnce && event.clip == clip;
    }));
}

void AudioRecorder::OnPlayOnce(std::string_view clip, float volume) { Record(Kind::PlayOnce, clip, volume); }
void AudioRecorder::OnPlayMusic(std::string_view clip, float volume) { Record(Kind::PlayMusic, clip, volume); }
void AudioRecorder::OnStopMusic() { Record(Kind::StopMusic, {}, 0.0f); }
void AudioRecorder::OnMusicVolume(float volume) { Record(Kind::MusicVolume, {}, volume); }

void AudioRecorder::Record(Kind kind, std::string_view clip, float volume) {
    // The name is copied, as the view may not outlive the call. Calling an empty std::function
    // would throw, so the clock is tested first.
    events_.push_back({kind, std::string(clip), volume, clock_ ? clock_() : 0});
}

}  // namespace crumb
