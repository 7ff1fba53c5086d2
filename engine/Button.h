#pragma once

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace crumb {

// A pressable area on a canvas with its click actions, run in the order they
// were added.
class Button : public Component {
public:
    using Action = std::function<void()>;

    bool interactable = true;

    void AddListener(Action action) { onClick_.push_back(std::move(action)); }
    void RemoveAllListeners() { onClick_.clear(); }
    std::size_t listenerCount() const { return onClick_.size(); }

    // Runs the actions if the button is interactable and active; true if it did.
    bool Click();

private:
    std::vector<Action> onClick_;
};

}  // namespace crumb
