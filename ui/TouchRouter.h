#pragma once

#include "engine/Backend.h"
#include "engine/FrameSystem.h"
#include "engine/Handle.h"
#include "engine/Vec.h"

#include <cstdint>

namespace crumb {

class Game;
class GameObject;
class AnimatedButton;

// The canvas point (720 x 1280 reference, centre origin, y up) under a screen
// pixel, for a canvas fitted with that match (0 width, 1 height).
Vec2 ScreenToCanvas(Vec2 screen, ScreenSize size, float matchWidthOrHeight);

// The topmost shown picture of the canvas under a canvas point, and the
// button it belongs to (the picture itself or one of its parents), if any.
struct CanvasHit {
    GameObject* picture = nullptr;
    AnimatedButton* button = nullptr;
};
CanvasHit HitCanvas(const GameObject& canvas, Vec2 canvasPoint);

// What a touch outside the interface reaches: the play scene's board. The
// touch is stamped with the tick it belongs to and given in world units.
class WorldTouchTarget {
public:
    enum class Phase : std::uint8_t { Down, Move, Up };
    virtual ~WorldTouchTarget() = default;
    virtual void WorldTouch(Tick tick, Phase phase, Vec3 world) = 0;
};

// A part of the interface the finger can drag (a scroll view). A press on a
// picture inside it goes to it with the button under the finger, if any; the
// drag and the release of that touch follow, and it decides whether the touch
// was a tap on the button or a drag of its content.
class CanvasDragTarget {
public:
    virtual ~CanvasDragTarget() = default;
    virtual void DragBegin(Vec2 canvasPoint, AnimatedButton* button) = 0;
    virtual void DragMove(Vec2 canvasPoint) = 0;
    virtual void DragEnd(Vec2 canvasPoint) = 0;
};

// Hands the game's one touch to whoever is under it: a press on a canvas
// button presses it; a press on any other shown part of the interface (a
// panel, a popup and the dimming behind it) is swallowed; only a press
// outside the interface reaches the world target (the board), which then also
// gets the drag and the release of that touch. Every scene with buttons has
// one. Runs in the input phase, after the game's input and before the board's
// own touch entry.
class TouchRouter : public FrameSystem {
public:
    explicit TouchRouter(Game& game) : game_(game) {}
    ~TouchRouter() override;
    TouchRouter(const TouchRouter&) = delete;
    TouchRouter& operator=(const TouchRouter&) = delete;

    // Registers with the game; call before the board joins it.
    void Attach();
    void SetWorldTarget(WorldTouchTarget* target) { world_ = target; }

    void OnFrame(Tick tick) override;
    Tick NextDueTick() override { return kNeverTick; }  // the game's input says when touches are due

private:
    enum class Owner { None, Interface, World, Drag };
    float CanvasMatch() const;
    Vec2 CanvasPoint(Vec2 screen) const;
    void Press(Vec2 screen, Tick tick);
    CanvasDragTarget* Dragged() const;

    Game& game_;
    WorldTouchTarget* world_ = nullptr;
    bool attached_ = false;
    Owner owner_ = Owner::None;
    Vec2 last_{};
    ObjectHandle dragObject_;  // the drag target's object, so a destroyed one reads as gone
};

}  // namespace crumb
