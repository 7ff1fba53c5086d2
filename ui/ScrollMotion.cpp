#include "ui/ScrollMotion.h"

#include <algorithm>
#include <cmath>

namespace crumb {

void ScrollMotion::SetBounds(float minimum, float maximum) {
    min_ = std::min(minimum, maximum);
    max_ = std::max(minimum, maximum);
    if (!dragging_ && !gliding()) position_ = std::clamp(position_, min_, max_);
}

float ScrollMotion::Clamped(float position) const { return std::clamp(position, min_, max_); }

void ScrollMotion::SetPosition(float position) {
    position_ = Clamped(position);
    velocity_ = 0.0f;
    glideDuration_ = 0.0f;
}

// Past an edge the content moves by a share of the finger's way, so the
// player feels the end of the list without it snapping.
float ScrollMotion::RubberBanded(float position) const {
    if (position > max_) return max_ + (position - max_) * kRubberBand;
    if (position < min_) return min_ + (position - min_) * kRubberBand;
    return position;
}

void ScrollMotion::BeginDrag(float finger, double seconds) {
    dragging_ = true;
    glideDuration_ = 0.0f;
    velocity_ = 0.0f;
    dragStartFinger_ = finger;
    dragStartPosition_ = position_;
    lastFinger_ = finger;
    lastSeconds_ = seconds;
}

void ScrollMotion::Drag(float finger, double seconds) {
    if (!dragging_) return;
    const float unbanded = dragStartPosition_ + (finger - dragStartFinger_);
    position_ = RubberBanded(unbanded);
    const double dt = seconds - lastSeconds_;
    if (dt > 1e-4) {
        // The speed is smoothed over the last moves: one jittery sample of
        // the mouse should not decide the fling.
        const float speed = static_cast<float>((finger - lastFinger_) / dt);
        velocity_ = std::clamp(velocity_ * 0.4f + speed * 0.6f, -kMaxSpeed, kMaxSpeed);
        lastFinger_ = finger;
        lastSeconds_ = seconds;
    }
}

void ScrollMotion::EndDrag(double seconds) {
    if (!dragging_) return;
    dragging_ = false;
    // A finger that rested before letting go flings nothing.
    if (seconds - lastSeconds_ > 0.1) velocity_ = 0.0f;
    if (position_ > max_ || position_ < min_) velocity_ = 0.0f;
}

void ScrollMotion::ScrollTo(float target, float duration) {
    velocity_ = 0.0f;
    glideFrom_ = position_;
    glideTo_ = Clamped(target);
    glideTime_ = 0.0f;
    glideDuration_ = std::max(duration, 0.0f);
    if (glideDuration_ <= 0.0f) position_ = glideTo_;
}

bool ScrollMotion::Moving() const {
    if (dragging_) return false;
    return gliding() || velocity_ != 0.0f || position_ > max_ || position_ < min_;
}

void ScrollMotion::Step(float dt) {
    if (dragging_ || dt <= 0.0f) return;
    if (gliding()) {
        glideTime_ += dt;
        const float t = std::min(glideTime_ / glideDuration_, 1.0f);
        position_ = glideFrom_ + (glideTo_ - glideFrom_) * t;
        if (t >= 1.0f) {
            position_ = glideTo_;
            glideDuration_ = 0.0f;
        }
        return;
    }
    if (position_ > max_ || position_ < min_) {
        // Back to the edge along an exponential: quick at first, gentle at the end.
        const float edge = Clamped(position_);
        const float keep = std::exp(-dt / kSpringSeconds);
        position_ = edge + (position_ - edge) * keep;
        if (std::abs(position_ - edge) < 0.5f) position_ = edge;
        velocity_ = 0.0f;
        return;
    }
    if (velocity_ == 0.0f) return;
    // Exponential decay, integrated exactly over the step so the fling runs
    // the same distance whatever the frame rate.
    const float k = std::log(kDecelerationRate);
    const float decay = std::exp(k * dt);
    const float next = position_ + velocity_ * (decay - 1.0f) / k;
    velocity_ *= decay;
    if (next > max_ || next < min_) {
        position_ = Clamped(next);
        velocity_ = 0.0f;
        return;
    }
    position_ = next;
    if (std::abs(velocity_) < kStopSpeed) velocity_ = 0.0f;
}

}  // namespace crumb
