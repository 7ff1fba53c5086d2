#pragma once

#include "engine/AudioPlayer.h"
#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Handle.h"

#include <array>
#include <string_view>

namespace crumb {

class Preferences;

// The game's sound effects, one operation per named sound. Nothing plays
// while the preference "sound_on" is not 1. The sounds that a cascade can ask
// for many times at once are limited to one start per `delay` of game time,
// counted from the first request, so a burst of breaks plays one crush.
//
// The limit is a stamp of game time rather than a routine: it reads the same
// whether the ticks were stepped one by one or jumped over.
class AudioManager : public Component {
public:
    static Handle<AudioManager> instance;

    // The "playing" flags of the limited sounds.
    enum class Limited {
        playingCookieCrush,
        playingBomb,
        playingBombExplode,
        playingColRowBreaker,
        playingColRowBreakerExplode,
        playingRainbow,
        playingRainbowExplode,
        playingDrop,
        playingWaffleExplode,
        playingCageExplode,
        playingMarshmallowExplode,
        playingChocolateExplode,
        playingRockCandyExplode,
    };
    static constexpr int kLimitedCount = 13;

    // Null `store`: the game's own preference store.
    explicit AudioManager(AudioPlayer& efxSource, Preferences* store = nullptr);

    // Plays `clip` once over whatever plays, unless the sound switch is off.
    void PlaySingleSound(std::string_view clip);
    bool IsPlaying(Limited flag) const;

    void CookieCrushAudio() { PlayLimited(Limited::playingCookieCrush); }
    void BombBreakerAudio() { PlayLimited(Limited::playingBomb); }
    void BombExplodeAudio() { PlayLimited(Limited::playingBombExplode); }
    void ColRowBreakerAudio() { PlayLimited(Limited::playingColRowBreaker); }
    void ColRowBreakerExplodeAudio() { PlayLimited(Limited::playingColRowBreakerExplode); }
    void RainbowAudio() { PlayLimited(Limited::playingRainbow); }
    void RainbowExplodeAudio() { PlayLimited(Limited::playingRainbowExplode); }
    void DropAudio() { PlayLimited(Limited::playingDrop); }
    void WaffleExplodeAudio() { PlayLimited(Limited::playingWaffleExplode); }
    void CageExplodeAudio() { PlayLimited(Limited::playingCageExplode); }
    void MarshmallowExplodeAudio() { PlayLimited(Limited::playingMarshmallowExplode); }
    void ChocolateExplodeAudio() { PlayLimited(Limited::playingChocolateExplode); }
    void RockCandyExplodeAudio() { PlayLimited(Limited::playingRockCandyExplode); }

    void SwapAudio() { PlaySingleSound("swap"); }
    void SwapBackAudio() { PlaySingleSound("swapBack"); }
    void CollectTargetAudio() { PlaySingleSound("collectTarget"); }
    void GingerbreadExplodeAudio() { PlaySingleSound("gingerbreadExplode"); }
    void GingerbreadAudio() { PlaySingleSound("gingerbread"); }
    void CollectibleExplodeAudio() { PlaySingleSound("collectibleExplode"); }
    void ButtonClickAudio() { PlaySingleSound("buttonClick"); }
    void PopupTargetAudio() { PlaySingleSound("UIPopupTarget"); }
    void PopupCompletedAudio() { PlaySingleSound("UIPopupCompleted"); }
    void PopupWinAudio() { PlaySingleSound("UIPopupWin"); }
    void PopupLoseAudio() { PlaySingleSound("UIPopupLose"); }
    void CoinPayAudio() { PlaySingleSound("coinPay"); }
    void CoinAddAudio() { PlaySingleSound("coinAdd"); }
    void PopupLevelSkippedAudio() { PlaySingleSound("UIPopupLevelSkipped"); }
    void PopupNoMatchesAudio() { PlaySingleSound("UIPopupNoMatches"); }
    void PopupEndGameBearAudio() { PlaySingleSound("UIPopupCompleted"); }  // shares the completed popup's clip
    void SingleBoosterAudio() { PlaySingleSound("singleBooster"); }
    void RowBoosterAudio() { PlaySingleSound("rowBooster"); }
    void ColumnBoosterAudio() { PlaySingleSound("columnBooster"); }
    void RainbowBoosterAudio() { PlaySingleSound("rainbowBooster"); }
    void OvenBoosterAudio() { PlaySingleSound("ovenBooster"); }
    void amazingAudio() { PlaySingleSound("amazing"); }
    void exellentAudio() { PlaySingleSound("exellent"); }
    void greatAudio() { PlaySingleSound("great"); }
    void Star1Audio() { PlaySingleSound("star1"); }
    void Star2Audio() { PlaySingleSound("star2"); }
    void Star3Audio() { PlaySingleSound("star3"); }

    float delay = 0.3f;  // seconds of game time

protected:
    void Awake() override;

private:
    void PlayLimited(Limited flag);
    GameUnits Now() const;

    AudioPlayer& efxSource_;
    Preferences* store_;
    // Game time until which each limited sound is still "playing".
    std::array<GameUnits, kLimitedCount> playingUntil_{};
    std::array<bool, kLimitedCount> playing_{};
};

}  // namespace crumb
