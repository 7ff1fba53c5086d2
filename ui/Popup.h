#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <string>

namespace crumb {

// A popup over a darkened background. It opens by growing from nothing and
// closes by shrinking, then goes away with its background 0.5 s later.
//
// The popup's "animator" is its state name: "Open" from the moment it opens,
// "Close" once the closing animation runs. A popup made without an animator
// (hasAnimator false) closes without the animation.
class Popup : public Component {
public:
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.25f;
    static constexpr float kBackgroundInSeconds = 0.4f;
    static constexpr float kBackgroundOutSeconds = 0.2f;
    static constexpr float kDestroyDelay = 0.5f;
    static constexpr const char* kBackgroundName = "PopupBackground";

    Color backgroundColor{10.0f / 255.0f, 10.0f / 255.0f, 10.0f / 255.0f, 0.6f};
    ObjectHandle m_background;
    bool hasAnimator = true;

    // Adds the dimming background directly behind the popup and plays the
    // opening animation.
    void Open();
    // Closing twice is one close.
    void Close();

    const std::string& animatorState() const { return state_; }
    bool closing() const { return closing_; }

private:
    void AddBackground();
    Routine DestroyLater(RoutineName = "Popup.DestroyLater");

    std::string state_;
    bool closing_ = false;
};

}  // namespace crumb
