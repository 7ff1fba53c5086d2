#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Text.h"

#include <vector>

namespace crumb {

// The bear before the win popup, with sparkles popping at random places.
class UIEndGameBearPopup : public Component {
public:
    int _numParticle = 6;
    std::vector<ObjectHandle> _listParticlePos;

protected:
    void Start() override { StartRoutine(PlayParticle()); }

private:
    Routine PlayParticle(RoutineName = "UIEndGameBearPopup.PlayParticle");
};

// The in-level settings popup: leave to the map, replay, or go on playing.
class SceneTransition;
class UISettingsPopup : public Component {
public:
    Handle<SceneTransition> toMap;
    int level = 0;  // 0: the level loader's
    // Tells whether leaving now costs a life.
    Handle<Text> lifeNotice;

    void GoToMap();
    void Replay();
    void CloseButtonClick();
    void ButtonClickAudio();

    static constexpr const char* kCostsALife = "Leaving now costs a life";
    static constexpr const char* kCostsNothing = "No move made yet: leaving is free";

protected:
    void Start() override;
};

class PopupOpener;
// The level screen's settings button.
class UISettings : public Component {
public:
    Handle<PopupOpener> settingsPopup;
    // True if it opened the popup (only while the board waits for a swap).
    bool SettingsClick();
};

}  // namespace crumb
