#pragma once

#include "engine/Component.h"

#include <functional>

namespace crumb {

class Preferences;

// The music switch button; its picture is swapped as SoundButton's is.
class MusicButton : public Component {
public:
    // Null `store`: the game's own preference store.
    explicit MusicButton(std::function<void()> swapSprite = {}, Preferences* store = nullptr);

    // The press: the music of the object named "BackgroundMusic" goes to
    // volume 0 or back to 1 at once, and "music_on" follows.
    void Toggle();

    bool m_on = false;

protected:
    void Awake() override;

private:
    std::function<void()> swapSprite_;
    Preferences* store_;
};

}  // namespace crumb
