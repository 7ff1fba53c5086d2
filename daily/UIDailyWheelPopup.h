#pragma once

#include "daily/DailyPopupKit.h"
#include "daily/DailyWheelManager.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <functional>
#include <memory>

namespace crumb {

class Text;

// The lucky wheel popup: the wheel, its pointer, the countdown to the next
// free turn and the spin button. The prize is paid when the spin starts;
// the wheel then turns to it and the prize is shown when it stops.
class UIDailyWheelPopup : public Component {
public:
    static constexpr const char* kCloneName = "DailyWheelPopup(Clone)";

    UIDailyWheelPopup(std::unique_ptr<DailyWheelManager> manager, std::function<void()> coinsChanged)
        : manager_(std::move(manager)), coinsChanged_(std::move(coinsChanged)) {}

    DailyWheelManager& manager() { return *manager_; }
    // The spin button, once a second.
    void OnWheelGo();
    void Refresh();
    bool Spinning() const { return spinning_; }

    ObjectHandle _circleRectTransform;
    ObjectHandle _btnSpin;
    Handle<Text> _timerText;
    Handle<Text> _coinLastSpin;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine Tick(RoutineName = "UIDailyWheelPopup.Tick");

    std::unique_ptr<DailyWheelManager> manager_;
    std::function<void()> coinsChanged_;
    daily_ui::PressGuard guard_;
    bool spinning_ = false;
};

}  // namespace crumb
