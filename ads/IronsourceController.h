#pragma once

#include "ads/AdNetwork.h"
#include "ads/AdsSettings.h"
#include "ads/RetryBackoff.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "model/UIServices.h"

#include <functional>
#include <string>

namespace crumb {
class Preferences;
}

namespace crumb::Brindle::Services {

// The one gateway to the ad network: starts it, keeps a banner at the bottom
// of the map, shows interstitials no more often than the minimum interval,
// and runs rewarded videos for whatever grants something for watching one.
// Lives for the whole run on an object kept across scene changes; callers
// reach it through the services table's `ads`.
//
// Where it differs from taking the network's events at face value:
//  - the reward is settled once both "closed" and "rewarded" have come, in
//    either order, or once "closed" has waited rewardGraceSeconds for a
//    "rewarded" that never came; it is paid exactly once;
//  - while a video or an interstitial shows, a new request is refused (its
//    own close action runs) instead of taking over the pending actions;
//  - failed loads retry after a doubling delay with a cap, not at once;
//  - the player is asked once whether ads may be personalised; until they
//    agree, the network hears "no consent" and asks for non-personalised ads;
//  - no ad shows while a protected popup (AdsSettings) is in front, and a
//    banner whose load ends after it was hidden stays hidden.
class IronsourceController : public Component, public UIAds, public AdNetworkListener {
public:
    static constexpr const char* kObjectName = "IronsourceController";
    // The ad network's application key, from the settings.
    static std::string appKey;

    // Run time (game seconds since the start) of the last interstitial shown.
    float lastTimeShowAds = 0.0f;
    std::function<void()> onRewardedComplete;
    std::function<void()> onRewardClose;
    std::function<void()> onIntersitialClose;
    bool isRewardComplete = false;
    bool isShow = false;

    // The network is the caller's and must outlive this component. A null
    // store reads and writes the game's preferences.
    IronsourceController(AdNetwork& network, AdsSettings settings, Preferences* store = nullptr);
    ~IronsourceController() override;

    void LoadBanner() override;
    void HideBanner() override;
    void LoadInterstitial();
    bool ShowInterstitial(std::function<void()> onCloseEvent = {}) override;
    bool ShowRewardBasedVideo(std::function<void()> onRewarded, std::function<void()> onClosed) override;
    void ShowOfferwall();
    void OnApplicationPause(bool paused) override;

    // Opens the consent prompt unless the player has answered it, it is
    // open already, or an ad shows. The map's start asks through
    // LoadBanner, and an ad closing on the map asks again.
    void AskForConsent();
    // The player's answer: kept, and told to the network.
    void SetConsent(bool granted);

    // A rewarded video or an interstitial is on screen (or a reward is
    // still being settled); requests are refused meanwhile.
    bool showingAd() const { return videoPending_ || interstitialShowing_; }
    bool bannerWanted() const { return bannerWanted_; }
    // The front popup no ad may cover, or empty.
    std::string ProtectedPopupInFront() const;

    void OnAdEvent(const AdNotice& notice) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Load { Banner, Interstitial };
    struct Loader {
        bool loading = false;
        RoutineHandle retry;
        RetryBackoff backoff;
    };

    void StartNetwork();
    // The consent prompt, when the map shows and the player has not answered.
    void AskAgainOnTheMap();
    Loader& LoaderOf(Load kind) { return kind == Load::Banner ? banner_ : interstitial_; }
    void StartLoad(Load kind);
    void LoadFailed(Load kind);
    Routine RetryLater(Load kind, float seconds, RoutineName = "IronsourceController.RetryLater");
    void DisplayBannerIfWanted();

    void RunInterstitialClose();
    void VideoRewarded();
    void VideoClosed();
    // Pays the reward or runs the close action, once per video.
    void SettleVideo();
    Routine WaitForReward(float seconds, RoutineName = "IronsourceController.WaitForReward");

    float RunTime() const;
    Preferences& Store() const;

    AdNetwork& network_;
    AdsSettings settings_;
    Preferences* store_;
    bool started_ = false;

    Loader banner_;
    Loader interstitial_;
    bool bannerLoaded_ = false;
    bool bannerWanted_ = false;

    bool interstitialShowing_ = false;
    bool videoPending_ = false;  // from the show until the reward is settled
    bool videoClosed_ = false;
    RoutineHandle rewardGrace_;
    ObjectHandle consentPrompt_;
};

}  // namespace crumb::Brindle::Services

namespace crumb {
using Brindle::Services::IronsourceController;
}  // namespace crumb
