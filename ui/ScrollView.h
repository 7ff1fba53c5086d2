#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "ui/ScrollMotion.h"
#include "ui/TouchRouter.h"

#include <functional>
#include <vector>

namespace crumb {

class AnimatedButton;

// A vertical scroll view on the canvas: the finger drags the content, flings
// it and it stops at its ends (ScrollMotion). The content's own y runs from 0
// at its bottom to `contentHeight` at its top; the viewport is the band of the
// view's own y from `viewportBottom` to `viewportTop`.
//
// The touch router hands it every press on a picture inside it: a touch that
// stays within `kTapSlop` of where it came down is a tap on the button under
// it; one that moves further drags the content and presses nothing.
//
// Children of the `culled` containers that lie wholly outside the viewport
// are switched off, so a long list costs only what is on screen.
class ScrollView : public Component, public CanvasDragTarget {
public:
    static constexpr float kTapSlop = 18.0f;
    static constexpr float kCullMargin = 160.0f;

    ObjectHandle content;
    float contentHeight = 0.0f;
    float viewportBottom = -640.0f;
    float viewportTop = 640.0f;
    std::vector<ObjectHandle> culled;
    // Told after the content moved or was placed (a drag, a fling, a glide).
    std::function<void()> moved;

    // Call after changing the sizes above; keeps the content inside them.
    void Refresh();

    // The content's y (its bottom edge in the view's coordinates).
    float ContentY() const { return motion_.position(); }
    void SetContentY(float y);
    // Glides so that content point `y` is at the middle of the viewport.
    void CentreOn(float y, float seconds);
    // The content y that puts content point `y` in the middle (clamped).
    float CentringY(float y) const;
    // Whether content point `y` shows at least `margin` inside the viewport.
    bool Shows(float y, float margin = 0.0f) const;

    bool Moving() const { return motion_.Moving() || motion_.dragging(); }
    const ScrollMotion& motion() const { return motion_; }

    void DragBegin(Vec2 canvasPoint, AnimatedButton* button) override;
    void DragMove(Vec2 canvasPoint) override;
    void DragEnd(Vec2 canvasPoint) override;

protected:
    void Awake() override;
    void Update() override;

private:
    double Now() const;
    void Apply();
    void Cull();

    ScrollMotion motion_;
    Handle<AnimatedButton> pressed_;
    Vec2 downAt_{};
    bool moved_ = false;
};

}  // namespace crumb
