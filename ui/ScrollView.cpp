/*
 * Scrolls content vertically between viewport edges. Drags, glides and flings go into the motion
 * object, and Apply copies its position to the content, hides what is out of view and calls
 * `moved`. Updates are asked for only while a finger is down or the motion has somewhere to go.
 */
#include "ui/ScrollView.h"

#include "engine/GameObject.h"
#include "engine/GameTime.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "ui/AnimatedButton.h"

#include <cmath>

namespace crumb {
namespace {

// How far up and down an object reaches from its centre: its picture's half
// height, or nothing for an object without one.
float HalfHeight(const GameObject& object) {
    const Image* image = object.GetComponent<Image>();
    return image ? std::abs(image->size.y * object.transform().localScale.y) * 0.5f : 0.0f;
}

}  // namespace

void ScrollView::Awake() { Refresh(); }

void ScrollView::Refresh() {
    // With a viewport from -400 to 400 and content 2000 high, y runs from -1600, where the
    // content's top meets the viewport's, to -400, where its origin meets the bottom.
    motion_.SetBounds(viewportTop - contentHeight, viewportBottom);
    if (GameObject* moved = content.Get()) motion_.SetPosition(moved->transform().localPosition.y);
    Apply();
}

double ScrollView::Now() const { return static_cast<double>(scene().time().now()) / kUnitsPerSecond; }

void ScrollView::SetContentY(float y) {
    motion_.SetPosition(y);
    Apply();
}

// In that example, y 1000 gives -1000, while y 100 would give -100 and is held at -400.
float ScrollView::CentringY(float y) const { return motion_.Clamped((viewportBottom + viewportTop) * 0.5f - y); }

void ScrollView::CentreOn(float y, float seconds) {
    motion_.ScrollTo(CentringY(y), seconds);
    // A glide of no length has already arrived, so no update may follow to show it.
    if (seconds <= 0.0f) Apply();
    SetWantsUpdate(Moving());
}

bool ScrollView::Shows(float y, float margin) const {
    const float at = ContentY() + y;
    return at >= viewportBottom + margin && at <= viewportTop - margin;
}

void ScrollView::DragBegin(Vec2 canvasPoint, AnimatedButton* button) {
    pressed_ = button;
    downAt_ = canvasPoint;
    moved_ = false;
    motion_.BeginDrag(canvasPoint.y, Now());
    SetWantsUpdate(true);
}

void ScrollView::DragMove(Vec2 canvasPoint) {
    // Within the slop the content stays still and the press can still become a tap.
    if (!moved_ && std::hypot(canvasPoint.x - downAt_.x, canvasPoint.y - downAt_.y) <= kTapSlop) return;
    if (!moved_) {
        // The drag starts from here, so the content does not jump by the slop.
        moved_ = true;
        motion_.BeginDrag(canvasPoint.y, Now());
    }
    motion_.Drag(canvasPoint.y, Now());
    Apply();
}

void ScrollView::DragEnd(Vec2 canvasPoint) {
    // Takes the release point first, so a jump past the slop at the very end counts as a drag, not
    // a tap.
    DragMove(canvasPoint);
    motion_.EndDrag(Now());
    // The button is pressed on release, and only if the finger never left the slop; the default
    // event is a primary press.
    if (!moved_)
        if (AnimatedButton* button = pressed_.Get()) button->OnPointerDown({});
    pressed_.Reset();
    SetWantsUpdate(Moving());
}

void ScrollView::Update() {
    motion_.Step(scene().time().deltaTime());
    Apply();
    if (!Moving()) SetWantsUpdate(false);
}

void ScrollView::Apply() {
    GameObject* shown = content.Get();
    if (!shown) return;
    Vec3 at = shown->transform().localPosition;
    if (at.y != motion_.position()) {
        at.y = motion_.position();
        shown->transform().localPosition = at;
    }
    Cull();
    if (moved) moved();
}

void ScrollView::Cull() {
    const float y = ContentY();
    // The viewport's edges in the content's own coordinates, widened by the margin: at y -1000 the
    // edge at -400 becomes 600 less kCullMargin.
    const float low = viewportBottom - kCullMargin - y;
    const float high = viewportTop + kCullMargin - y;
    for (const ObjectHandle& handle : culled) {
        GameObject* container = handle.Get();
        if (!container) continue;
        // The containers sit at the content's origin, so a child's own y is
        // its place on the content.
        const float base = container->transform().localPosition.y;
        for (GameObject* child : container->children()) {
            const float centre = base + child->transform().localPosition.y;
            const float half = HalfHeight(*child);
            // Any overlap with the band keeps a child active, so a tall picture stays while its
            // centre is outside.
            const bool shown = centre + half >= low && centre - half <= high;
            if (child->activeSelf() != shown) child->SetActive(shown);
        }
    }
}

}  // namespace crumb
