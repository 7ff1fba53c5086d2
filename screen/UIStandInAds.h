#pragma once

#include "engine/Component.h"
#include "model/UIServices.h"

#include <functional>

namespace crumb {

class Scene;

// A desktop stand-in for the ad network: a video "plays" as a dark overlay
// with a caption for `videoSeconds` of game time, then reports rewarded.
// Interstitials show the same overlay for a shorter time.
class UIStandInAds : public UIAds {
public:
    static constexpr const char* kOverlayName = "StandInVideo";

    explicit UIStandInAds(Scene& scene) : scene_(scene) {}

    float videoSeconds = 2.0f;
    float interstitialSeconds = 1.0f;
    bool videoReady = true;

    bool ShowRewardBasedVideo(std::function<void()> rewarded, std::function<void()> closed) override;
    void ShowInterstitial() override;

private:
    void ShowOverlay(const char* caption, float seconds, std::function<void()> done);
    Scene& scene_;
};

// The overlay's timer.
class UIStandInVideo : public Component {
public:
    float seconds = 1.0f;
    std::function<void()> done;

protected:
    void Start() override;

private:
    Routine Play(RoutineName = "UIStandInVideo.Play");
};

}  // namespace crumb
