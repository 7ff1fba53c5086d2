/*
 * Runs the sound player with SDL_mixer on a dummy device and judges it by what can be read back:
 * its open state and clip count, the mixer's music state, and the log text. The log catcher is
 * made before the player, so warnings from its construction count too. One test swaps the shipped
 * assets for a scratch folder with a faulty manifest.
 */
#include "engine/sdl/SdlAudioPlayer.h"

#include "engine/TextAssets.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace crumb {
namespace {

// The tests run with SDL_AUDIODRIVER=dummy: a device that opens and plays
// into nothing.
TEST(SdlAudioPlayerTest, PlaysTheShippedClipsAndMusic) {
    LogLines log;
    SdlAudioPlayer player(AssetRoot());
    ASSERT_TRUE(player.opened());
    EXPECT_GT(player.clipCount(), 30u);
    player.PlayOnce("swap");
    player.PlayMusic("music");
    player.SetMusicVolume(0.3f);
    player.StopMusic();
    EXPECT_EQ(log.Text().find("warn"), std::string::npos) << log.Text();
}

TEST(SdlAudioPlayerTest, OpenedLaterTheMusicAskedForMeanwhileStartsThen) {
    LogLines log;
    SdlAudioPlayer player(AssetRoot(), SdlAudioPlayer::Opening::Later);
    EXPECT_FALSE(player.opened());
    player.PlayOnce("swap");  // before anything is shown: not heard
    player.PlayMusic("music");
    player.SetMusicVolume(0.25f);
    EXPECT_FALSE(player.opened());
    // Opening must apply both the music and the volume that were asked for while no device was
    // open.
    player.Open();
    ASSERT_TRUE(player.opened());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // An argument of -1 only reads the volume: 0.25 of 128 is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    player.Open();  // once is enough
    player.StopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(log.Text().find("warn"), std::string::npos) << log.Text();
}

TEST(SdlAudioPlayerTest, UnknownMissingAndOutsideClipsAreSkippedAndReportedOnce) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "audio_assets";
    std::filesystem::create_directories(root / "Sounds");
    // The temporary stream closes at the end of this statement, so the manifest is on disk before
    // the player is built.
    std::ofstream(root / "Sounds" / "sounds.json")
        << R"({"gone": "gone.wav", "escape": "../../etc/passwd", "odd": 5})";
    LogLines log;
    SdlAudioPlayer player(root);
    EXPECT_EQ(player.clipCount(), 1u) << "only the clip with a plain file name";
    for (int i = 0; i < 3; ++i) {
        player.PlayOnce("gone");
        player.PlayOnce("nameless");
    }
    const std::string text = log.Text();
    EXPECT_NE(text.find("\"escape\" has no plain file name"), std::string::npos) << text;
    // True for exactly one occurrence: a message that was not logged fails just as one repeated
    // over the three rounds does.
    const auto once = [&text](const std::string& what) {
        const auto first = text.find(what);
        return first != std::string::npos && text.find(what, first + 1) == std::string::npos;
    };
    EXPECT_TRUE(once("gone.wav cannot be loaded")) << text;
    EXPECT_TRUE(once("\"nameless\" is not in the sound manifest")) << text;
}

}  // namespace
}  // namespace crumb
