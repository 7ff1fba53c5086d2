/*
 * Turns a sound's name into a call on the AudioManager. Play first settles which player to use,
 * then looks the name up in a fixed table of member functions; a hit calls that function, a miss
 * hands the name on as a clip. The table is constant, so the only state is the optional player
 * given at construction.
 */
#include "app/BoardSounds.h"

#include "progress/AudioManager.h"

#include <array>
#include <utility>

namespace crumb {
namespace {

using Operation = void (AudioManager::*)();

// Every operation of the sound player by its name.
constexpr std::array<std::pair<std::string_view, Operation>, 40> kOperations{{
    {"CookieCrushAudio", &AudioManager::CookieCrushAudio},
    {"BombBreakerAudio", &AudioManager::BombBreakerAudio},
    {"BombExplodeAudio", &AudioManager::BombExplodeAudio},
    {"ColRowBreakerAudio", &AudioManager::ColRowBreakerAudio},
    {"ColRowBreakerExplodeAudio", &AudioManager::ColRowBreakerExplodeAudio},
    {"RainbowAudio", &AudioManager::RainbowAudio},
    {"RainbowExplodeAudio", &AudioManager::RainbowExplodeAudio},
    {"DropAudio", &AudioManager::DropAudio},
    {"WaffleExplodeAudio", &AudioManager::WaffleExplodeAudio},
    {"CageExplodeAudio", &AudioManager::CageExplodeAudio},
    {"MarshmallowExplodeAudio", &AudioManager::MarshmallowExplodeAudio},
    {"ChocolateExplodeAudio", &AudioManager::ChocolateExplodeAudio},
    {"RockCandyExplodeAudio", &AudioManager::RockCandyExplodeAudio},
    {"SwapAudio", &AudioManager::SwapAudio},
    {"SwapBackAudio", &AudioManager::SwapBackAudio},
    {"CollectTargetAudio", &AudioManager::CollectTargetAudio},
    {"GingerbreadExplodeAudio", &AudioManager::GingerbreadExplodeAudio},
    {"GingerbreadAudio", &AudioManager::GingerbreadAudio},
    {"CollectibleExplodeAudio", &AudioManager::CollectibleExplodeAudio},
    {"ButtonClickAudio", &AudioManager::ButtonClickAudio},
    {"PopupTargetAudio", &AudioManager::PopupTargetAudio},
    {"PopupCompletedAudio", &AudioManager::PopupCompletedAudio},
    {"PopupWinAudio", &AudioManager::PopupWinAudio},
    {"PopupLoseAudio", &AudioManager::PopupLoseAudio},
    {"CoinPayAudio", &AudioManager::CoinPayAudio},
    {"CoinAddAudio", &AudioManager::CoinAddAudio},
    {"PopupLevelSkippedAudio", &AudioManager::PopupLevelSkippedAudio},
    {"PopupNoMatchesAudio", &AudioManager::PopupNoMatchesAudio},
    {"PopupEndGameBearAudio", &AudioManager::PopupEndGameBearAudio},
    {"SingleBoosterAudio", &AudioManager::SingleBoosterAudio},
    {"RowBoosterAudio", &AudioManager::RowBoosterAudio},
    {"ColumnBoosterAudio", &AudioManager::ColumnBoosterAudio},
    {"RainbowBoosterAudio", &AudioManager::RainbowBoosterAudio},
    {"OvenBoosterAudio", &AudioManager::OvenBoosterAudio},
    {"amazingAudio", &AudioManager::amazingAudio},
    {"exellentAudio", &AudioManager::exellentAudio},
    {"greatAudio", &AudioManager::greatAudio},
    {"Star1Audio", &AudioManager::Star1Audio},
    {"Star2Audio", &AudioManager::Star2Audio},
    {"Star3Audio", &AudioManager::Star3Audio},
}};

// A linear search with an exact, case-sensitive match: "SwapAudio" is found, "swapAudio" is not. A
// new operation needs an entry in the table and the array's written size of 40 raised with it, or
// the code does not compile.
Operation FindOperation(std::string_view name) {
    for (const auto& [operation, call] : kOperations)
        if (operation == name) return call;
    // Null is an expected answer here; it tells Play to treat the name as a clip.
    return nullptr;
}

}  // namespace

void BoardSounds::Play(std::string_view sound) {
    // A player given to the constructor wins over the shared instance, and the caller must keep
    // that one alive as long as this object is used.
    AudioManager* audio = audio_ ? audio_ : AudioManager::instance.Get();
    if (!audio || sound.empty()) return;
    // A misspelt operation does not stop here: it falls through and is asked for as a clip of that
    // name.
    if (const Operation call = FindOperation(sound)) {
        (audio->*call)();
        // Without this return, one request would play both the operation and a clip of the same
        // name.
        return;
    }
    // Not an operation: the board named the clip itself.
    audio->PlaySingleSound(sound);
}

}  // namespace crumb
