#include "engine/Button.h"

namespace crumb {

bool Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    // A copy: an action may add or remove actions, or destroy the button.
    const std::vector<Action> actions = onClick_;
    for (const Action& action : actions) action();
    return true;
}

}  // namespace crumb
