#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace crumb {

enum class PointerButton { Primary, Secondary, Middle };

struct PointerEventData {
    PointerButton button = PointerButton::Primary;
};

// A pressable button: a press plays its "Pressed" animation (a quick squash
// of its scale) and runs the click actions 0.1 s later, so the player sees
// the press before whatever it does.
class AnimatedButton : public Component {
public:
    using Action = std::function<void()>;
    static constexpr float kClickDelay = 0.1f;

    bool interactable = true;
    std::vector<Action> m_OnClick;

    std::vector<Action>& onClick() { return m_OnClick; }
    void SetOnClick(std::vector<Action> actions) { m_OnClick = std::move(actions); }
    void AddListener(Action action) { m_OnClick.push_back(std::move(action)); }

    // Only the primary button, only while interactable and active.
    void OnPointerDown(const PointerEventData& eventData);
    // The same press from code: only the active test applies.
    void Press();
    void InvokeOnClickAction();

    // The animator's last trigger ("Pressed"), for what is shown.
    const std::string& m_animator() const { return trigger_; }

private:
    void PressNow();
    Routine InvokeLater(RoutineName = "AnimatedButton.InvokeLater");

    std::string trigger_;
};

}  // namespace crumb
