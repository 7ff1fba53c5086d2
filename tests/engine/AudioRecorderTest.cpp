#include "engine/AudioRecorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace crumb {
namespace {

using Kind = AudioRecorder::Kind;

// Picks the music volume changes out of all events, in order, so play and stop events between them
// do not disturb a comparison.
std::vector<float> MusicVolumeSteps(const AudioRecorder& audio) {
    std::vector<float> steps;
    for (const auto& event : audio.Events())
        if (event.kind == Kind::MusicVolume) steps.push_back(event.volume);
    return steps;
}

TEST(AudioRecorder, EffectsPlayOverEachOtherAtTheMasterVolume) {
    AudioRecorder audio;
    audio.PlayOnce("swap");
    audio.PlayOnce("cookieCrush", 0.5f);
    audio.SetMasterVolume(0.0f);  // the sound switch turned off
    audio.PlayOnce("buttonClick");
    audio.PlayOnce("");  // nameless requests are refused, not recorded

    // A clip requested while the master is at 0 is still listed as played; the silence shows in
    // its event volume, 1 x 0 = 0.
    EXPECT_EQ(audio.ClipsPlayed(), (std::vector<std::string>{"swap", "cookieCrush", "buttonClick"}));
    std::vector<float> volumes;
    for (const auto& event : audio.Events())
        if (event.kind == Kind::PlayOnce) volumes.push_back(event.volume);
    EXPECT_EQ(volumes, (std::vector<float>{1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(audio.TimesPlayed("swap"), 1);
    EXPECT_EQ(audio.TimesPlayed("drop"), 0);
}

TEST(AudioRecorder, MusicChannelPlaysOneClipAtATime) {
    AudioRecorder audio;
    audio.StopMusic();  // nothing playing: no event
    audio.PlayMusic("map");
    audio.PlayMusic("level");
    EXPECT_EQ(audio.MusicClip(), "level");
    audio.StopMusic();
    audio.StopMusic();

    EXPECT_FALSE(audio.MusicPlaying());
    // Six calls leave three events: two starts and one stop. Starting "level" replaces "map"
    // without a stop event of its own, and the first and last StopMusic find nothing to stop.
    ASSERT_EQ(audio.Events().size(), 3u);
    EXPECT_EQ(audio.Events()[0].kind, Kind::PlayMusic);
    EXPECT_EQ(audio.Events()[1].clip, "level");
    EXPECT_EQ(audio.Events()[2].kind, Kind::StopMusic);
    EXPECT_TRUE(audio.ClipsPlayed().empty());
}

TEST(AudioRecorder, FadeIsRecordedStepByStepAndClamped) {
    AudioRecorder audio;
    audio.PlayMusic("map");
    for (float volume : {0.0f, 0.25f, 0.25f, 0.75f, 1.5f, 1.0f}) audio.SetMusicVolume(volume);

    // The repeated 0.25 and the 1 after the clamped 1.5 change nothing.
    EXPECT_EQ(MusicVolumeSteps(audio), (std::vector<float>{0.0f, 0.25f, 0.75f, 1.0f}));
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
}

TEST(AudioRecorder, MusicFollowsTheMasterSwitchUnlessItIgnoresIt) {
    AudioRecorder audio;
    audio.SetMusicVolume(0.8f);
    audio.PlayMusic("map");
    audio.SetMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(audio.EffectiveMusicVolume(), 0.4f);

    audio.SetMusicIgnoresMaster(true);
    EXPECT_FLOAT_EQ(audio.EffectiveMusicVolume(), 0.8f);
    audio.SetMasterVolume(0.0f);  // effects off, music unaffected
    EXPECT_FLOAT_EQ(audio.EffectiveMusicVolume(), 0.8f);
    // The steps are 0.8 as set, 0.8 x 0.5 = 0.4 under the master, and 0.8 again once the master is
    // ignored. The later master change to 0 leaves the effective volume alone and so adds no step.
    EXPECT_EQ(MusicVolumeSteps(audio), (std::vector<float>{0.8f, 0.4f, 0.8f}));
}

TEST(AudioRecorder, EventsCarryTheTickOfTheClock) {
    std::int64_t tick = 7;
    // The clock is captured by reference and asked at each request, so moving tick between calls
    // is enough to stamp the events differently.
    AudioRecorder audio([&tick] { return tick; });
    audio.PlayOnce("drop");
    tick = 25;
    audio.PlayOnce("drop");
    ASSERT_EQ(audio.Events().size(), 2u);
    EXPECT_EQ(audio.Events()[0].tick, 7);
    EXPECT_EQ(audio.Events()[1].tick, 25);
}

}  // namespace
}  // namespace crumb
