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

// The ad network as the end-of-level popups use it.
class UIAds {
public:
    virtual ~UIAds() = default;
    // False (and nothing happens) when no video is ready.
    virtual bool ShowRewardBasedVideo(std::function<void()> rewarded, std::function<void()> closed) = 0;
    virtual void ShowInterstitial() = 0;
};

}  // namespace crumb
