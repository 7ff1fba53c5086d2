#pragma once

namespace crumb {

// The motion of scrolled content along one axis, in canvas units and
// seconds, with no scene behind it:
// - a drag moves the content with the finger; past an edge it follows only
//   part of the way (rubber band) and springs back when let go;
// - the speed at the release carries on and dies away (a fling), stopped
//   short at the edges;
// - ScrollTo glides to a place in a set time.
// The position always ends inside [minimum, maximum].
class ScrollMotion {
public:
    static constexpr float kDecelerationRate = 0.135f;  // share of the speed left after one second
    static constexpr float kStopSpeed = 8.0f;           // units a second below which a fling ends
    static constexpr float kMaxSpeed = 9000.0f;
    static constexpr float kRubberBand = 0.35f;         // share of a drag past an edge that moves
    static constexpr float kSpringSeconds = 0.18f;      // how quickly an overshoot comes back

    void SetBounds(float minimum, float maximum);
    float minimum() const { return min_; }
    float maximum() const { return max_; }

    // Places the content at once (clamped) and stops any motion.
    void SetPosition(float position);
    float position() const { return position_; }
    float velocity() const { return velocity_; }

    void BeginDrag(float finger, double seconds);
    void Drag(float finger, double seconds);
    void EndDrag(double seconds);
    bool dragging() const { return dragging_; }

    // Glides to `target` (clamped) over `duration` seconds, linear.
    void ScrollTo(float target, float duration);
    bool gliding() const { return glideDuration_ > 0.0f; }

    // Advances a fling, a spring back or a glide by `dt` seconds.
    void Step(float dt);
    // Something will still change without a finger.
    bool Moving() const;

    float Clamped(float position) const;

private:
    float RubberBanded(float position) const;

    float min_ = 0.0f;
    float max_ = 0.0f;
    float position_ = 0.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    float dragStartFinger_ = 0.0f;
    float dragStartPosition_ = 0.0f;
    float lastFinger_ = 0.0f;
    double lastSeconds_ = 0.0;
    float glideFrom_ = 0.0f;
    float glideTo_ = 0.0f;
    float glideDuration_ = 0.0f;
    float glideTime_ = 0.0f;
};

}  // namespace crumb
