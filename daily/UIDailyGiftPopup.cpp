/*
 * Pays the day's gift when the popup opens, stamps the paid days and offers a second payment for a
 * video. Awake pays first, then draws the stamps from the updated count and animates the new one.
 * The video callbacks may come after the popup has gone, so they share ownership of the gift and
 * reach the popup through a handle.
 */
#include "daily/UIDailyGiftPopup.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"
#include "model/UIServices.h"
#include "ui/AnimatedButton.h"

namespace crumb {

void UIDailyGiftPopup::Awake() {
    // Paid before anything moves: closing the popup during the stamp keeps
    // the gift, and a second opening today finds it paid.
    paidDay_ = gift_->Open();
    if (paidDay_ > 0 && coinsChanged_) coinsChanged_();
    ShowInit();
    if (paidDay_ > 0) {
        // Paid days count from 1 and stamps from 0, so day 3 lands on mCheckers[2].
        GameObject* stamp = mCheckers[static_cast<std::size_t>(paidDay_ - 1)].Get();
        Game* game = scene().game();
        if (stamp && game) {
            stamp->transform().localScale = {kStampStartScale, kStampStartScale, 1};
            // Linear from 10 to 1, so the stamp is at 5.5 times its size halfway through.
            game->tweens().Start(Tween::ScaleTo(stamp, {1, 1, 1}, kStampSeconds).Ease("linear").Name("GiftStamp"));
        }
    }
    RefreshVideoButton();
}

void UIDailyGiftPopup::ShowInit() {
    // A count of 3 shows the stamps at 0, 1 and 2 and hides the rest.
    for (int day = 0; day < DailyGift::kDays; ++day)
        if (GameObject* stamp = mCheckers[static_cast<std::size_t>(day)].Get()) stamp->SetActive(day < gift_->dailygift());
}

void UIDailyGiftPopup::RefreshVideoButton() {
    const bool can = gift_->CanWatchVideo() && !waitingForVideo_;
    if (GameObject* button = btnGetByVideo.Get())
        if (AnimatedButton* press = button->GetComponent<AnimatedButton>()) {
            // While a video is pending the button stays visible but cannot be pressed; it
            // disappears only when no video gift is left.
            press->interactable = can;
            button->SetActive(gift_->CanWatchVideo());
        }
}

void UIDailyGiftPopup::GetGiftByVideos() {
    if (!gift_->CanWatchVideo() || waitingForVideo_ || !guard_.Pass(*this)) return;
    daily_ui::ClickSound();
    UIAds* ads = ads_;
    Handle<UIDailyGiftPopup> self = this;
    const auto rewarded = [self, gift = gift_, coinsChanged = coinsChanged_] {
        // The payment does not depend on the popup; only the flag and the button below need it
        // alive.
        if (gift->GetGiftByVideos() && coinsChanged) coinsChanged();
        if (UIDailyGiftPopup* popup = self.Get()) {
            popup->waitingForVideo_ = false;
            popup->RefreshVideoButton();
        }
    };
    const auto closed = [self] {
        if (UIDailyGiftPopup* popup = self.Get()) {
            popup->waitingForVideo_ = false;
            popup->RefreshVideoButton();
        }
    };
    // Set before the call, so a callback that runs inside ShowRewardBasedVideo can clear it and
    // have it stay cleared.
    waitingForVideo_ = true;
    if (!ads || !ads->ShowRewardBasedVideo(rewarded, closed)) {
        waitingForVideo_ = false;
        if (Text* text = notice.Get()) {
            text->text = "No video right now. Try again later!";
            text->gameObject().SetActive(true);
        }
    }
    RefreshVideoButton();
}

}  // namespace crumb
