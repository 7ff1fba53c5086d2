/*
 * Mirrors DailyRewardManager in the tiles, the countdown and the claim button. Start draws once
 * and then launches a routine that advances the manager each second and redraws; a claim goes to
 * the manager and redraws at once instead of waiting for that tick.
 */
#include "daily/UIDailyRewardPopup.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <fmt/format.h>

namespace crumb {

void UIDailyItem::SetContent(int index, int gold) {
    // The index counts from 0, so index 0 reads "Day 1".
    if (Text* day = _day.Get()) day->text = fmt::format("Day {}", index + 1);
    if (Text* coins = _gold.Get()) coins->text = std::to_string(gold);
}

void UIDailyRewardPopup::Start() {
    // Tick waits a second before its first redraw, so the first picture is drawn here.
    UpdateTiles();
    StartRoutine(Tick());
}

Routine UIDailyRewardPopup::Tick(RoutineName) {
    for (;;) {
        co_await WaitSeconds(1.0f);
        // The manager advances first, so the redraw shows the new state and not that of a second
        // ago.
        manager_->Frame();
        UpdateTiles();
    }
}

void UIDailyRewardPopup::UpdateTiles() {
    const auto colours = manager_->UpdateTiles();
    // Stops at the shorter of the two lists; a tile without a colour keeps the tint it has.
    for (std::size_t i = 0; i < _poolItem.size() && i < colours.size(); ++i) {
        Image* picture = _poolItem[i] ? _poolItem[i]->_picture.Get() : nullptr;
        if (!picture) continue;
        using Colour = DailyRewardManager::TileColour;
        picture->color = colours[i] == Colour::Green    ? daily_ui::kPaidTint
                         : colours[i] == Colour::Yellow ? daily_ui::kClaimableTint
                                                        : Color::White();
    }
    const bool ready = manager_->CanClaim();
    if (GameObject* button = _claimButton.Get()) button->SetActive(ready);
    if (Text* timer = _timerText.Get()) {
        timer->gameObject().SetActive(!ready);
        timer->text = "Next reward in " + manager_->TimerText();
    }
}

void UIDailyRewardPopup::OnDailyRewardReceive() {
    // Asks the manager again, since the button's visibility may date from the last redraw.
    if (!manager_->CanClaim() || !guard_.Pass(*this)) return;
    daily_ui::ClickSound();
    if (manager_->OnDailyRewardReceive() && coinsChanged_) coinsChanged_();
    UpdateTiles();
}

void UIDailyRewardPopup::OnDestroy() { manager_->Close(); }

}  // namespace crumb
