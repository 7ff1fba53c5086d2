#include "engine/Input.h"

#include <algorithm>

namespace crumb {

// Events are kept in tick order; events of the same tick keep the order
// they were queued in.
void Input::Queue(TouchEvent event) {
    if (listener_) listener_->Queued(event);
    const auto later = std::upper_bound(queue_.begin(), queue_.end(), event.tick,
                                        [](Tick tick, const TouchEvent& queued) { return tick < queued.tick; });
    queue_.insert(later, event);
    SetQuiet(false);
}

void Input::QueueBack(Tick tick) {
    backQueue_.insert(std::upper_bound(backQueue_.begin(), backQueue_.end(), tick), tick);
    SetQuiet(false);
}

void Input::AddBackListener(BackListener& listener) {
    RemoveBackListener(listener);
    backListeners_.push_back(&listener);
}

void Input::RemoveBackListener(BackListener& listener) {
    std::erase(backListeners_, &listener);
}

// A listener may add or remove listeners (a popup closing, the scene
// changing): the press goes to those of the moment it came, that are still
// there when their turn comes.
void Input::TellBack() {
    const std::vector<BackListener*> told(backListeners_.rbegin(), backListeners_.rend());
    for (BackListener* listener : told) {
        if (std::find(backListeners_.begin(), backListeners_.end(), listener) == backListeners_.end()) continue;
        if (listener->OnBack()) return;
    }
}

void Input::OnFrame(Tick tick) {
    lastFrame_ = tick;
    touch_.downThisFrame = false;
    touch_.upThisFrame = false;
    while (!queue_.empty() && queue_.front().tick <= tick && Apply(queue_.front())) queue_.pop_front();
    // One back press a frame, so two quick presses close two popups.
    backThisFrame_ = !backQueue_.empty() && backQueue_.front() <= tick;
    if (backThisFrame_) {
        backQueue_.pop_front();
        TellBack();
    }
    // With nothing queued and no press or release to clear, the next frames
    // would change nothing. A quiet frame leaves lastFrame_ behind, which
    // only ever makes NextDueTick earlier than the frame the game runs next.
    SetQuiet(queue_.empty() && backQueue_.empty() && !touch_.downThisFrame && !touch_.upThisFrame && !backThisFrame_);
}

// Folds one event into this frame's touch; false when the event must wait
// for the next frame. Once the finger came down or went up in a frame, later
// events wait, so the frame of a press shows the press position, not where
// the finger went next; moves while held merge into the latest position.
bool Input::Apply(const TouchEvent& event) {
    if (touch_.downThisFrame || touch_.upThisFrame) return false;
    switch (event.phase) {
        case TouchPhase::Down:
            touch_.downThisFrame = !touch_.held;  // a second press without a release is a move
            touch_.held = true;
            break;
        case TouchPhase::Up:
            if (!touch_.held) return true;  // a release we never saw pressed
            touch_.held = false;
            touch_.upThisFrame = true;
            break;
        case TouchPhase::Move:
            if (!touch_.held) return true;  // hovering: the game has no use for it
            break;
    }
    touch_.position = event.position;
    return true;
}

Tick Input::NextDueTick() {
    if (backThisFrame_) return lastFrame_ + 1;  // the press shows for one frame only
    Tick due = kNeverTick;
    // An event held back by a press or release of this frame is due next frame.
    if (!queue_.empty()) due = std::max(queue_.front().tick, lastFrame_ + 1);
    if (!backQueue_.empty()) due = std::min(due, std::max(backQueue_.front(), lastFrame_ + 1));
    return due;
}

void Input::Reset() {
    queue_.clear();
    backQueue_.clear();
    backThisFrame_ = false;
    touch_ = Touch{};
}

}  // namespace crumb
