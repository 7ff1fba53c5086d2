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

// A desktop stand-in: logs the link it would share and reports success.
class UILoggingShare : public UIShareDialog {
public:
    void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                   std::function<void(const IShareResult&)> callback) override;
};

// The ad network as the end-of-level popups use it.
class UIAds {
public:
    virtual ~UIAds() = default;
    // False (and nothing happens) when no video is ready.
    virtual bool ShowRewardBasedVideo(std::function<void()> rewarded, std::function<void()> closed) = 0;
    virtual void ShowInterstitial() = 0;
};

// The app's share and ads; null until the app gives them (then sharing logs
// only, and no video is available).
UIShareDialog* UIShare();
void SetUIShare(UIShareDialog* share);
UIAds* UIAdNetwork();
void SetUIAdNetwork(UIAds* ads);

}  // namespace crumb
