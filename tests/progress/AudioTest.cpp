/*
 * Checks the game's sound without a sound device: a headless backend records clips and volumes,
 * and the tests compare its records after stepping the game. Effect requests go through
 * AudioManager, which obeys the sound switch in the preferences and holds back repeats of some
 * clips for 0.3 s of game time. Music has its own component with fades, and two buttons write the
 * switches and change the volumes. The fixture seeds the switches and makes the effect player; a
 * test that needs music creates it itself.
 */
#include "progress/AudioManager.h"

#include "engine/Game.h"
#include "engine/Preferences.h"
#include "engine/headless/HeadlessBackend.h"
#include "progress/BackgroundMusic.h"
#include "progress/MusicButton.h"
#include "progress/PreferenceKeys.h"
#include "progress/SoundButton.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace crumb {
namespace {

// A headless game with the sound switches seeded as on a first start, and
// the effect player made as the first scene makes it.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() {
        // The switches are seeded first, so that the manager finds them in the store when it is
        // made.
        SeedSoundSwitches(store);
        audio = game.scene().CreateObject("AudioManager")->AddComponent<AudioManager>(backend.Audio(), &store);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) game.Frame();
    }
    int Played(std::string_view clip) { return backend.recorder().TimesPlayed(clip); }
    BackgroundMusic* MakeMusic() {
        return game.scene().CreateObject(BackgroundMusic::kObjectName)->AddComponent<BackgroundMusic>(
            backend.Audio(), &store);
    }

    HeadlessBackend backend;
    Game game{backend};
    Preferences store;
    AudioManager* audio = nullptr;
};

// How the game moves on between requests: frame by frame in a window, or
// straight over idle ticks in headless play. Both must hear the same.
enum class Pace { Frames, Jumps };

class AudioLimitTest : public AudioTest, public ::testing::WithParamInterface<Pace> {
protected:
    // Both branches move the game on by the same number of ticks at 60 a second, so a limit must
    // end at the same tick either way.
    void Ticks(int ticks) {
        if (GetParam() == Pace::Frames)
            Frames(ticks);
        else
            game.SkipIdleTicks(ticks);
    }
};

TEST_P(AudioLimitTest, ABurstOfBreaksPlaysTheCrushOnce) {
    audio->CookieCrushAudio();
    // i % 2 gives one tick for each of the nine odd values of i from 1 to 17, so the burst spans 9
    // / 60 = 0.15 s, with some requests in the same tick.
    for (int i = 0; i < 19; ++i) {
        Ticks(i % 2);  // twenty requests within 0.15 s
        audio->CookieCrushAudio();
    }
    EXPECT_EQ(Played("cookieCrush"), 1);

    Ticks(21 - 9);  // 0.35 s after the first
    audio->CookieCrushAudio();
    EXPECT_EQ(Played("cookieCrush"), 2);
}

TEST_P(AudioLimitTest, TheLimitEndsExactlyAfterThreeTenthsOfASecond) {
    audio->BombExplodeAudio();
    Ticks(17);
    // This request is refused at tick 17, one short of 18 / 60 = 0.3 s. It must not start the
    // limit afresh, or the sound would still count as playing after the next tick.
    audio->BombExplodeAudio();
    EXPECT_TRUE(audio->IsPlaying(AudioManager::Limited::playingBombExplode));
    Ticks(1);
    EXPECT_FALSE(audio->IsPlaying(AudioManager::Limited::playingBombExplode));
    audio->BombExplodeAudio();
    EXPECT_EQ(Played("bombExplode"), 2);
}

INSTANTIATE_TEST_SUITE_P(Audio, AudioLimitTest, ::testing::Values(Pace::Frames, Pace::Jumps),
                         [](const auto& info) { return info.param == Pace::Frames ? "Frames" : "Jumps"; });

TEST_F(AudioTest, TheLimitCountsInGameTime) {
    game.time().SetTimeScale(0.5f);
    audio->DropAudio();
    Frames(30);  // 0.5 s of the clock, 0.25 s of the game
    audio->DropAudio();
    EXPECT_EQ(Played("drop"), 1);
    // Six more frames add 0.05 s at half speed and bring the game to 0.30 s, just where the limit
    // ends.
    Frames(6);
    audio->DropAudio();
    EXPECT_EQ(Played("drop"), 2);
}

using Operation = void (*)(AudioManager&);
// Ties a request to the clip it must play. The lambdas in the tables capture nothing, so they
// convert to plain function pointers.
struct Named {
    Operation operation;
    const char* clip;
};

const Named kLimited[] = {
    {[](AudioManager& a) { a.CookieCrushAudio(); }, "cookieCrush"},
    {[](AudioManager& a) { a.BombBreakerAudio(); }, "bomb"},
    {[](AudioManager& a) { a.BombExplodeAudio(); }, "bombExplode"},
    {[](AudioManager& a) { a.ColRowBreakerAudio(); }, "colRowBreaker"},
    {[](AudioManager& a) { a.ColRowBreakerExplodeAudio(); }, "colRowBreakerExplode"},
    {[](AudioManager& a) { a.RainbowAudio(); }, "rainbow"},
    {[](AudioManager& a) { a.RainbowExplodeAudio(); }, "rainbowExplode"},
    {[](AudioManager& a) { a.DropAudio(); }, "drop"},
    {[](AudioManager& a) { a.WaffleExplodeAudio(); }, "waffleExplode"},
    {[](AudioManager& a) { a.CageExplodeAudio(); }, "cageExplode"},
    {[](AudioManager& a) { a.MarshmallowExplodeAudio(); }, "marshmallowExplode"},
    {[](AudioManager& a) { a.ChocolateExplodeAudio(); }, "chocolateExplode"},
    {[](AudioManager& a) { a.RockCandyExplodeAudio(); }, "rockCandyExplode"},
};

// Clips that play on each request, even twice in one tick. UIPopupCompleted is here twice because
// two operations share it.
const Named kEveryTime[] = {
    {[](AudioManager& a) { a.SwapAudio(); }, "swap"},
    {[](AudioManager& a) { a.SwapBackAudio(); }, "swapBack"},
    {[](AudioManager& a) { a.CollectTargetAudio(); }, "collectTarget"},
    {[](AudioManager& a) { a.GingerbreadExplodeAudio(); }, "gingerbreadExplode"},
    {[](AudioManager& a) { a.GingerbreadAudio(); }, "gingerbread"},
    {[](AudioManager& a) { a.CollectibleExplodeAudio(); }, "collectibleExplode"},
    {[](AudioManager& a) { a.ButtonClickAudio(); }, "buttonClick"},
    {[](AudioManager& a) { a.PopupTargetAudio(); }, "UIPopupTarget"},
    {[](AudioManager& a) { a.PopupCompletedAudio(); }, "UIPopupCompleted"},
    {[](AudioManager& a) { a.PopupWinAudio(); }, "UIPopupWin"},
    {[](AudioManager& a) { a.PopupLoseAudio(); }, "UIPopupLose"},
    {[](AudioManager& a) { a.CoinPayAudio(); }, "coinPay"},
    {[](AudioManager& a) { a.CoinAddAudio(); }, "coinAdd"},
    {[](AudioManager& a) { a.PopupLevelSkippedAudio(); }, "UIPopupLevelSkipped"},
    {[](AudioManager& a) { a.PopupNoMatchesAudio(); }, "UIPopupNoMatches"},
    {[](AudioManager& a) { a.PopupEndGameBearAudio(); }, "UIPopupCompleted"},
    {[](AudioManager& a) { a.SingleBoosterAudio(); }, "singleBooster"},
    {[](AudioManager& a) { a.RowBoosterAudio(); }, "rowBooster"},
    {[](AudioManager& a) { a.ColumnBoosterAudio(); }, "columnBooster"},
    {[](AudioManager& a) { a.RainbowBoosterAudio(); }, "rainbowBooster"},
    {[](AudioManager& a) { a.OvenBoosterAudio(); }, "ovenBooster"},
    {[](AudioManager& a) { a.amazingAudio(); }, "amazing"},
    {[](AudioManager& a) { a.exellentAudio(); }, "exellent"},
    {[](AudioManager& a) { a.greatAudio(); }, "great"},
    {[](AudioManager& a) { a.Star1Audio(); }, "star1"},
    {[](AudioManager& a) { a.Star2Audio(); }, "star2"},
    {[](AudioManager& a) { a.Star3Audio(); }, "star3"},
};

nlohmann::json SoundCatalogue() {
    std::ifstream in(std::string(CRUMB_SOURCE_DIR) + "/assets/Sounds/sounds.json");
    // With exceptions switched off, a missing or broken catalogue gives a discarded value, and the
    // is_object check in the test then stops on it.
    return nlohmann::json::parse(in, nullptr, false);
}

TEST_F(AudioTest, EachOperationPlaysItsClipAndOnlyTheLimitedOnesHoldBack) {
    const nlohmann::json catalogue = SoundCatalogue();
    ASSERT_TRUE(catalogue.is_object());
    for (const Named& sound : kLimited) {
        backend.recorder().Clear();
        // Both requests fall in the same tick, so a limited sound must show up once. The limits of
        // earlier clips are still running, which does no harm because each clip in the table is
        // different.
        sound.operation(*audio);
        sound.operation(*audio);
        EXPECT_EQ(backend.recorder().ClipsPlayed(), std::vector<std::string>{sound.clip});
        EXPECT_TRUE(catalogue.contains(sound.clip)) << sound.clip << " is not in sounds.json";
    }
    for (const Named& sound : kEveryTime) {
        backend.recorder().Clear();
        sound.operation(*audio);
        sound.operation(*audio);
        EXPECT_EQ(backend.recorder().ClipsPlayed(), (std::vector<std::string>{sound.clip, sound.clip}));
        EXPECT_TRUE(catalogue.contains(sound.clip)) << sound.clip << " is not in sounds.json";
    }
    // Each limited sound has a limit of its own.
    Frames(18);
    // The 18 frames let the limits from the loop above run out. The bomb must then sound although
    // the crush has just started its own limit.
    backend.recorder().Clear();
    audio->CookieCrushAudio();
    audio->BombBreakerAudio();
    EXPECT_EQ(backend.recorder().ClipsPlayed(), (std::vector<std::string>{"cookieCrush", "bomb"}));
}

TEST_F(AudioTest, SoundOffSilencesEveryEffectButNotTheMusic) {
    MakeMusic();
    // Written straight to the store without telling the manager, so the manager must look the
    // switch up when a request comes.
    store.SetInt(pref::sound_on, 0);
    audio->ButtonClickAudio();
    audio->CookieCrushAudio();
    audio->Star3Audio();
    EXPECT_TRUE(backend.recorder().ClipsPlayed().empty());
    EXPECT_EQ(backend.Audio().MusicClip(), "music");
    EXPECT_FLOAT_EQ(backend.Audio().EffectiveMusicVolume(), 1.0f);

    store.SetInt(pref::sound_on, 1);
    audio->ButtonClickAudio();
    EXPECT_EQ(Played("buttonClick"), 1);
}

TEST_F(AudioTest, ASecondManagerRemovesItselfAndTheFirstSurvivesSceneChanges) {
    auto* second = game.scene().CreateObject("AudioManager")->AddComponent<AudioManager>(backend.Audio(), &store);
    EXPECT_EQ(AudioManager::instance.Get(), audio);
    // Removal is only marked here and no frame has run since, so the second manager can still be
    // read through its pointer.
    EXPECT_TRUE(second->gameObject().destroying());

    game.scene().DestroyAllExceptPersistent();
    EXPECT_EQ(AudioManager::instance.Get(), audio);
}

TEST_F(AudioTest, FirstStartPlaysTheMusicAtFullVolume) {
    BackgroundMusic* music = MakeMusic();
    EXPECT_EQ(BackgroundMusic::Instance.Get(), music);
    EXPECT_EQ(backend.Audio().MusicClip(), "music");
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 1.0f);
    // The sound button works on the master volume, so music has to ignore it to go on playing when
    // effects are off.
    EXPECT_TRUE(backend.Audio().MusicIgnoresMaster());
}

TEST_F(AudioTest, MusicSwitchedOffInAnEarlierRunStartsSilent) {
    store.SetInt(pref::music_on, 0);
    BackgroundMusic* music = MakeMusic();
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 0.0f);
    music->FadeIn();
    // Seventy frames are longer than a whole fade, so a volume still at zero shows that the switch
    // overrules FadeIn.
    Frames(70);
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 0.0f);
}

TEST_F(AudioTest, FadesTakeOneSecondOfGameTime) {
    BackgroundMusic* music = MakeMusic();
    music->FadeOut();
    Frames(30);
    // A frame changes the volume by 1 / 60, about 0.017, so the tolerance allows for one frame
    // more or less.
    EXPECT_NEAR(backend.Audio().MusicVolume(), 0.5f, 0.02f);
    Frames(31);
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 0.0f);

    music->FadeIn();
    Frames(15);
    EXPECT_NEAR(backend.Audio().MusicVolume(), 0.25f, 0.02f);
    Frames(60);
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 1.0f);
}

TEST_F(AudioTest, MusicSwitchOffAndOnRestoresFullVolumeAtOnceEvenMidFade) {
    BackgroundMusic* music = MakeMusic();
    int swaps = 0;
    auto* button = game.scene().CreateObject("Music")->AddComponent<MusicButton>([&swaps] { ++swaps; }, &store);
    EXPECT_TRUE(button->m_on);
    EXPECT_EQ(swaps, 0);

    music->FadeOut();
    // A third of the fade is done, so the volume is near 0.67 and a fade that kept running would
    // show up in the checks below.
    Frames(20);
    button->Toggle();
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 0.0f);
    // The default -1 tells a stored 0 from a switch that was never written.
    EXPECT_EQ(store.GetInt(pref::music_on, -1), 0);
    button->Toggle();
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 1.0f);
    Frames(60);  // the fade was stopped, not resumed
    EXPECT_FLOAT_EQ(backend.Audio().MusicVolume(), 1.0f);
    EXPECT_EQ(store.GetInt(pref::music_on, -1), 1);
    EXPECT_EQ(swaps, 2);
}

TEST_F(AudioTest, SoundSwitchSilencesEffectsAndRemembersTheChoice) {
    MakeMusic();
    int swaps = 0;
    auto* button =
        game.scene().CreateObject("Sound")->AddComponent<SoundButton>(backend.Audio(), [&swaps] { ++swaps; }, &store);

    button->Toggle();
    EXPECT_FALSE(button->m_on);
    EXPECT_EQ(store.GetInt(pref::sound_on, -1), 0);
    EXPECT_FLOAT_EQ(backend.Audio().MasterVolume(), 0.0f);
    EXPECT_FLOAT_EQ(backend.Audio().EffectiveMusicVolume(), 1.0f);
    audio->SwapAudio();
    EXPECT_EQ(Played("swap"), 0);

    // The next run's button starts off and shows the "off" picture.
    int nextSwaps = 0;
    // A button made while the switch is off must call its swap once, since it begins with the
    // picture for on.
    auto* next = game.scene().CreateObject("Sound")->AddComponent<SoundButton>(
        backend.Audio(), [&nextSwaps] { ++nextSwaps; }, &store);
    EXPECT_FALSE(next->m_on);
    EXPECT_EQ(nextSwaps, 1);

    button->Toggle();
    EXPECT_FLOAT_EQ(backend.Audio().MasterVolume(), 1.0f);
    audio->SwapAudio();
    EXPECT_EQ(Played("swap"), 1);
    EXPECT_EQ(swaps, 2);
}

}  // namespace
}  // namespace crumb
