#pragma once

#include "daily/DailyGift.h"
#include "daily/DailyPopupKit.h"
#include "engine/Component.h"
#include "engine/Handle.h"

#include <array>
#include <functional>
#include <memory>

namespace crumb {

class Image;
class Text;
class UIAds;

// The gift calendar popup: seven day tiles with their stamps. Opening it on a
// new day pays that day at once; its stamp then lands, shrinking from ten
// times its size in 20 frames. The video button pays today's gift again.
class UIDailyGiftPopup : public Component {
public:
    static constexpr const char* kCloneName = "DailyGiftPopup(Clone)";
    static constexpr float kStampStartScale = 10.0f;
    static constexpr float kStampSeconds = 20.0f / 60.0f;

    UIDailyGiftPopup(std::shared_ptr<DailyGift> gift, UIAds* ads, std::function<void()> coinsChanged)
        : gift_(std::move(gift)), ads_(ads), coinsChanged_(std::move(coinsChanged)) {}

    DailyGift& gift() { return *gift_; }
    // The day this opening paid (1-7), or 0.
    int paidDay() const { return paidDay_; }
    // Redraws the stamps of the days paid in this cycle.
    void ShowInit();
    // The video button, once a second.
    void GetGiftByVideos();

    std::array<ObjectHandle, DailyGift::kDays> mCheckers;  // the stamp of each day tile
    ObjectHandle btnGetByVideo;
    Handle<Text> notice;

protected:
    void Awake() override;

private:
    void RefreshVideoButton();

    // Shared with a video that is playing: its reward is paid even when the
    // popup was closed meanwhile.
    std::shared_ptr<DailyGift> gift_;
    UIAds* ads_;
    std::function<void()> coinsChanged_;
    daily_ui::PressGuard guard_;
    int paidDay_ = 0;
    bool waitingForVideo_ = false;
};

}  // namespace crumb
