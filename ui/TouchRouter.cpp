/*
 * Decides at press time who owns a touch and keeps that owner until release. A press is converted
 * to canvas units and tested against the active canvas roots: a picture inside a drag target
 * starts a drag, another hit stays with the interface, and a miss goes to the world target.
 * OnFrame then sends movement and release only to the stored owner, so a finger that slides off a
 * button does not start acting on the board.
 */
#include "ui/TouchRouter.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "ui/AnimatedButton.h"
#include "ui/CameraSize.h"
#include "ui/UICanvas.h"

#include <algorithm>
#include <cmath>

namespace crumb {
namespace {

// Pictures fainter than this are fading covers, not something to press.
constexpr float kShownAlpha = 0.05f;

// Axis-aligned test around the object's centre; rotation is not considered. The absolute values
// keep a mirrored picture pressable: a 100 wide image at scale -2 still reaches 100 units each
// way.
bool Covers(const GameObject& object, const Image& image, Vec2 point) {
    const Vec3 centre = object.WorldPosition();
    const Vec3 scale = object.LossyScale();
    const float halfW = std::abs(image.size.x * scale.x) * 0.5f;
    const float halfH = std::abs(image.size.y * scale.y) * 0.5f;
    return std::abs(point.x - centre.x) <= halfW && std::abs(point.y - centre.y) <= halfH;
}

AnimatedButton* ButtonOf(GameObject* object) {
    for (; object; object = object->parent()) {
        if (auto* button = object->GetComponent<AnimatedButton>()) return button;
    }
    return nullptr;
}

// Climbs from the object towards its root and takes the nearest enabled target. `owner` is written
// only on success, so callers preset it to null.
CanvasDragTarget* DragTargetOf(GameObject* object, GameObject** owner) {
    for (; object; object = object->parent()) {
        for (const auto& component : object->components()) {
            if (auto* target = dynamic_cast<CanvasDragTarget*>(component.get()); target && component->enabled()) {
                *owner = object;
                return target;
            }
        }
    }
    return nullptr;
}

// Depth first in drawing order: a later hit lies over an earlier one.
void Visit(GameObject& object, Vec2 point, CanvasHit& hit) {
    // An inactive object hides its whole subtree, whereas a faint or disabled picture only fails
    // to count itself; its children are still visited.
    if (!object.activeSelf()) return;
    if (const Image* image = object.GetComponent<Image>();
        image && image->enabled() && image->raycastTarget && image->color.a > kShownAlpha &&
        Covers(object, *image, point))
        hit.picture = &object;
    for (GameObject* child : object.children()) Visit(*child, point, hit);
}

}  // namespace

// Blends the width and height fits in log2 space, then measures the pixel from the screen centre
// with y flipped. At 1080 x 1920 both fits are 1.5, so pixel (1080, 0) becomes canvas point (360,
// 640).
Vec2 ScreenToCanvas(Vec2 screen, ScreenSize size, float matchWidthOrHeight) {
    const float width = static_cast<float>(std::max(size.width, 1));
    const float height = static_cast<float>(std::max(size.height, 1));
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(width / kCanvasReference.x);
    const float logHeight = std::log2(height / kCanvasReference.y);
    const float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    return {(screen.x - width / 2.0f) / scale, (height / 2.0f - screen.y) / scale};
}

CanvasHit HitCanvas(const GameObject& canvas, Vec2 canvasPoint) {
    CanvasHit hit;
    if (!canvas.activeInHierarchy()) return hit;
    for (GameObject* child : canvas.children()) Visit(*child, canvasPoint, hit);
    hit.button = ButtonOf(hit.picture);
    // A button that can't be pressed is dropped but the picture stays, so the press is still
    // swallowed instead of reaching the board.
    if (hit.button && (!hit.button->interactable || !hit.button->isActiveAndEnabled())) hit.button = nullptr;
    return hit;
}

TouchRouter::~TouchRouter() {
    if (attached_) game_.RemoveSystem(*this);
}

void TouchRouter::Attach() {
    game_.AddSystem(*this, FramePhase::Input);
    attached_ = true;
}

float TouchRouter::CanvasMatch() const {
    const UICanvasScaler* scaler = game_.scene().FindObjectOfType<UICanvasScaler>();
    return scaler ? scaler->matchWidthOrHeight : 0.5f;
}

Vec2 TouchRouter::CanvasPoint(Vec2 screen) const {
    return ScreenToCanvas(screen, game_.backend().Screen(), CanvasMatch());
}

// Searches again from the stored object on each call. If its target has been disabled, the climb
// may find another higher up; the owner check turns that into null rather than passing on a drag
// that target never began.
CanvasDragTarget* TouchRouter::Dragged() const {
    GameObject* object = dragObject_.Get();
    GameObject* owner = nullptr;
    CanvasDragTarget* target = object ? DragTargetOf(object, &owner) : nullptr;
    return owner == object ? target : nullptr;
}

void TouchRouter::Press(Vec2 screen, Tick tick) {
    owner_ = Owner::World;
    for (GameObject* root : game_.scene().roots()) {
        if (root->name() != kCanvasName || !root->activeInHierarchy()) continue;
        const CanvasHit hit = HitCanvas(*root, CanvasPoint(screen));
        if (!hit.picture) continue;
        owner_ = Owner::Interface;
        GameObject* owner = nullptr;
        if (CanvasDragTarget* drag = DragTargetOf(hit.picture, &owner)) {
            owner_ = Owner::Drag;
            dragObject_ = owner;
            drag->DragBegin(CanvasPoint(screen), hit.button);
            return;
        }
        if (hit.button) hit.button->OnPointerDown({});
        return;
    }
    if (world_) world_->WorldTouch(tick - 1, WorldTouchTarget::Phase::Down, game_.camera().ScreenToWorld(screen));
}

// The board takes touches stamped before the frame it runs, so each is
// stamped with the tick before this frame and reaches the board this frame.
void TouchRouter::OnFrame(Tick tick) {
    const Touch& touch = game_.input().GetTouch();
    if (touch.downThisFrame) {
        last_ = touch.position;
        Press(touch.position, tick);
    } else if (touch.held && owner_ == Owner::World && !(touch.position == last_)) {
        last_ = touch.position;
        if (world_) world_->WorldTouch(tick - 1, WorldTouchTarget::Phase::Move, game_.camera().ScreenToWorld(touch.position));
    } else if (touch.held && owner_ == Owner::Drag && !(touch.position == last_)) {
        last_ = touch.position;
        if (CanvasDragTarget* drag = Dragged()) drag->DragMove(CanvasPoint(touch.position));
    }
    // Tested apart from the chain above, so a touch that goes down and up within one frame gets
    // both its press and its release.
    if (touch.upThisFrame) {
        if (owner_ == Owner::World && world_)
            world_->WorldTouch(tick - 1, WorldTouchTarget::Phase::Up, game_.camera().ScreenToWorld(touch.position));
        if (owner_ == Owner::Drag)
            if (CanvasDragTarget* drag = Dragged()) drag->DragEnd(CanvasPoint(touch.position));
        owner_ = Owner::None;
        dragObject_.Reset();
    }
}

}  // namespace crumb
