#pragma once

#include "engine/Component.h"

namespace crumb {

// Tall phones see a little more of the world: the camera's half height grows
// to 9 for a height/width ratio from 2.0 and to 9.8 from 2.16.
class CameraSize : public Component {
public:
    static constexpr int kFrameRate = 60;
    int targetFrameRate = 0;  // set to kFrameRate when created

    // The orthographic size for a screen, or `current` where it stays.
    static float SizeFor(int width, int height, float current);

protected:
    void Awake() override;
};

// A canvas fitted to the screen; the window backend reads its match.
class UICanvasScaler : public Component {
public:
    float matchWidthOrHeight = 0.5f;
};

// Squat screens (tablets) fit the canvas to the height.
class CanvasScalerFit : public Component {
public:
    Handle<UICanvasScaler> canvasScaler;
    static float MatchFor(int width, int height, float current);

protected:
    void Awake() override;
};

// Stretches a sprite (a background) to fill the camera's view.
class ScaleToScreenSize : public Component {
protected:
    void Awake() override;
};

}  // namespace crumb
