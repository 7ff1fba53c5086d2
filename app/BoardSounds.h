#pragma once

#include "board/BoardServices.h"

#include <string_view>

namespace crumb {

class AudioManager;

// The board's sounds played through the game's AudioManager. The board names
// a sound by the player's operation ("SwapAudio") or by its clip
// ("collectTarget"); operations keep their overlap limit, clips play as asked.
// Without an AudioManager (or for an empty name) nothing plays.
class BoardSounds final : public BoardAudio {
public:
    // Null: the game's AudioManager::instance, looked up at every sound so a
    // player that goes away is never called.
    explicit BoardSounds(AudioManager* audio = nullptr) : audio_(audio) {}
    void Play(std::string_view sound) override;

private:
    AudioManager* audio_;
};

}  // namespace crumb
