#pragma once

#include <functional>
#include <string>

namespace crumb {

// The result a share dialog hands back when it closes.
struct IShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
};

// The share-link dialog of the social network.
class UIShareDialog {
public:
    virtual ~UIShareDialog() = default;
    virtual void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                           std::function<void(const IShareResult&)> callback) = 0;
};

// The ad network as the screens use it (the ad gateway in ads/ serves it).
class UIAds {
public:
    virtual ~UIAds() = default;
    // True when a video starts. `rewarded` runs once it was watched to the
    // end, `closed` when it was closed without a reward; when no video
    // starts, `closed` runs at once and the result is false.
    virtual bool ShowRewardBasedVideo(std::function<void()> rewarded, std::function<void()> closed) = 0;
    // True when an interstitial shows; `closed` runs once it closes, or at
    // once when none shows, so the caller never waits for an ad.
    virtual bool ShowInterstitial(std::function<void()> closed = {}) = 0;
    // The banner at the bottom of the map: shown once it has loaded, until hidden.
    virtual void LoadBanner() = 0;
    virtual void HideBanner() = 0;
    // The platform sent the game to the background (true) or brought it back:
    // an ad on screen holds still meanwhile.
    virtual void OnApplicationPause(bool /*paused*/) {}
};

}  // namespace crumb
