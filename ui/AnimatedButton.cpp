/*
 * Turns a press, from the pointer or from code, into a squash of the button's scale and, after
 * kClickDelay, a run of the click actions. Both entries meet in PressNow.
 */
#include "ui/AnimatedButton.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"

namespace crumb {

void AnimatedButton::OnPointerDown(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Primary) return;
    if (!interactable || !isActiveAndEnabled()) return;
    PressNow();
}

void AnimatedButton::Press() {
    if (!isActiveAndEnabled()) return;
    PressNow();
}

void AnimatedButton::PressNow() {
    trigger_ = "Pressed";
    if (Game* game = scene().game()) {
        // An earlier punch is completed first, so quick presses do not squash from a half-way
        // scale.
        game->tweens().Stop(&gameObject(), "Pressed", StopMode::Complete);
        game->tweens().Start(Tween::PunchScale(&gameObject(), {-0.12f, -0.12f, 0}, 0.2f).Name("Pressed"));
    }
    StartRoutine(InvokeLater());
}

Routine AnimatedButton::InvokeLater(RoutineName) {
    // The list is read after the wait, so listeners changed meanwhile count.
    co_await WaitSeconds(kClickDelay);
    InvokeOnClickAction();
}

void AnimatedButton::InvokeOnClickAction() {
    // A copy: an action may change the list or destroy the button.
    const std::vector<Action> actions = m_OnClick;
    for (const Action& action : actions) action();
}

}  // namespace crumb
