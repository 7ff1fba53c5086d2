/*
 * Runs the wheel from press to prize. The manager decides the result first, and the tween only
 * turns the wheel by the angle it returned. While spinning_ is set the button is hidden and
 * further presses are ignored; the completion callback clears it and shows the coins.
 */
#include "daily/UIDailyWheelPopup.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"

namespace crumb {

void UIDailyWheelPopup::Start() {
    Refresh();
    StartRoutine(Tick());
}

Routine UIDailyWheelPopup::Tick(RoutineName) {
    for (;;) {
        co_await WaitSeconds(1.0f);
        manager_->Frame();
        Refresh();
    }
}

void UIDailyWheelPopup::Refresh() {
    if (Text* timer = _timerText.Get()) timer->text = manager_->TimerText();
    if (GameObject* button = _btnSpin.Get()) button->SetActive(manager_->CanSpin() && !spinning_);
}

void UIDailyWheelPopup::OnWheelGo() {
    if (spinning_ || !manager_->CanSpin() || !guard_.Pass(*this)) return;
    daily_ui::ClickSound();
    const auto spin = manager_->OnWheelGo();
    // No spin was granted, so nothing has changed yet and the popup stays as it was.
    if (!spin) return;
    // Set before Refresh, which hides the button because of it.
    spinning_ = true;
    if (Text* prize = _coinLastSpin.Get()) prize->text.clear();
    Refresh();

    // The callback may run after the popup has gone, so it holds a handle and its own copies of
    // the coins and the listener.
    Handle<UIDailyWheelPopup> self = this;
    const int coins = spin->coins;
    auto done = [self, coins, coinsChanged = coinsChanged_] {
        // The prize was saved when the spin began; this only shows it.
        if (coinsChanged) coinsChanged();
        UIDailyWheelPopup* popup = self.Get();
        if (!popup) return;
        popup->spinning_ = false;
        if (Text* prize = popup->_coinLastSpin.Get()) prize->text = "+" + std::to_string(coins);
        popup->Refresh();
    };
    GameObject* wheel = _circleRectTransform.Get();
    Game* game = scene().game();
    // With nothing to turn, the spin finishes at once; otherwise spinning_ would stay set and
    // block the button.
    if (!wheel || !game) {
        done();
        return;
    }
    // RotateBy adds to the current angle. Without the reset, a wheel resting at 90 and turned by
    // 765 would stop at 135 instead of 45.
    wheel->transform().localRotationZ = 0.0f;
    game->tweens().Start(Tween::RotateBy(wheel, spin->degrees, spin->seconds)
                             .Ease("easeOutCubic")
                             .Name("WheelSpin")
                             .OnComplete(std::move(done)));
}

void UIDailyWheelPopup::OnDestroy() {
    manager_->Close();
    // Closed while turning: the coins are saved, so the map shows them now.
    if (spinning_ && coinsChanged_) coinsChanged_();
}

}  // namespace crumb
