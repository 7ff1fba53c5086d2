#pragma once

#include <string>
#include <string_view>

namespace crumb {

// What an ad-mediation network offers the game: banners, interstitials,
// rewarded videos and an offer wall, with events that report what happened.
// The phone's SDK sits behind this on Android; on desktop the house ads stand
// in for it (HouseAdNetwork).
//
// Events arrive on the game thread and never inside a call to the network:
// a call that fails at once reports its failure on a later frame, so the
// caller's state is settled before it hears of it.

enum class BannerSize { BANNER };
enum class BannerPosition { BOTTOM };

struct AdError {
    int code = 0;
    std::string description;
};

// A rewarded video's placement: what the network says it is worth.
struct AdReward {
    std::string name;
    int amount = 0;
};

enum class AdEvent {
    BannerLoaded,
    BannerLoadFailed,
    BannerClicked,
    BannerScreenPresented,
    BannerScreenDismissed,
    BannerLeftApplication,
    InterstitialReady,
    InterstitialLoadFailed,
    InterstitialShowSucceeded,
    InterstitialShowFailed,
    InterstitialClicked,
    InterstitialOpened,
    InterstitialClosed,
    InterstitialRewarded,
    RewardedVideoAvailabilityChanged,
    RewardedVideoOpened,
    RewardedVideoStarted,
    RewardedVideoEnded,
    RewardedVideoRewarded,
    RewardedVideoClosed,
    RewardedVideoShowFailed,
    RewardedVideoClicked,
    OfferwallOpened,
    OfferwallClosed,
    OfferwallShowFailed,
    OfferwallCredited,
    OfferwallCreditsFailed,
    OfferwallAvailabilityChanged,
};

// The event's name as the diagnostic log writes it ("RewardedVideoClosed").
std::string_view AdEventName(AdEvent event);
// Whether the event reports a failure, with an error worth logging.
bool IsAdFailure(AdEvent event);

// One event with what it carries: the error of a failure, the reward of a
// rewarded video, the new availability, the offer wall's credits.
struct AdNotice {
    AdEvent event = AdEvent::BannerLoaded;
    AdError error;
    AdReward reward;
    bool available = false;
    int credits = 0;
    int totalCredits = 0;
};

class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnAdEvent(const AdNotice& notice) = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    // Where the events go; null stops them.
    virtual void SetListener(AdNetworkListener* listener) = 0;

    // Start-up, in the order the gateway calls them.
    virtual std::string AdvertiserId() = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void Init(const std::string& appKey) = 0;
    virtual void ShouldTrackNetworkState(bool track) = 0;
    // Whether the player agreed to personalised ads; until told so, every
    // request the network makes is for non-personalised ads.
    virtual void SetConsent(bool granted) = 0;

    virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;

    // Rewarded videos load by themselves.
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    virtual bool IsOfferwallAvailable() = 0;
    virtual void ShowOfferwall() = 0;

    // The game went to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) = 0;
};

}  // namespace crumb
