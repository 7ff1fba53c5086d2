#pragma once

#include "engine/AudioPlayer.h"
#include "engine/Component.h"

#include <functional>

namespace crumb {

class Preferences;

// The sound switch button. Its picture belongs to the screen that shows it:
// `swapSprite` is called once when the switch starts off and on every press,
// so the picture always shows the switch's state.
class SoundButton : public Component {
public:
    // Null `store`: the game's own preference store.
    explicit SoundButton(AudioPlayer& player, std::function<void()> swapSprite = {}, Preferences* store = nullptr);

    // The press: effects fall silent or come back, and "sound_on" follows.
    void Toggle();

    bool m_on = false;

protected:
    void Awake() override;

private:
    AudioPlayer& player_;
    std::function<void()> swapSprite_;
    Preferences* store_;
};

}  // namespace crumb
