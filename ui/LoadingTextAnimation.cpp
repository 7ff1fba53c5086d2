/*
 * Cycles a text through its dotted labels by moving the front label to the back of the queue after
 * each wait.
 */
#include "ui/LoadingTextAnimation.h"

namespace crumb {

void LoadingTextAnimation::Awake() {
    if (!loadingText) loadingText = GetComponent<Text>();
    const std::string label = loadingText ? loadingText->text : std::string();
    loadingTextStates = {label + " .", label + " ..", label + " ...", label + " .."};
}

void LoadingTextAnimation::OnEnable() { running_ = StartRoutine(Animate()); }

// The loop does not end while there are labels, so without this each enabling would add another
// routine.
void LoadingTextAnimation::OnDisable() { StopRoutine(running_); }

Routine LoadingTextAnimation::Animate(RoutineName) {
    while (!loadingTextStates.empty()) {
        co_await WaitSeconds(delay);
        std::string next = std::move(loadingTextStates.front());
        loadingTextStates.pop_front();
        if (Text* text = loadingText.Get()) text->text = next;
        loadingTextStates.push_back(std::move(next));
    }
}

}  // namespace crumb
