#pragma once

#include "ads/AdNetwork.h"
#include "ads/AdsSettings.h"
#include "ads/RetryBackoff.h"
#include "engine/Component.h"
#include "engine/GameTime.h"
#include "engine/Handle.h"

#include <string>
#include <vector>

namespace crumb {

class HouseAdCard;

// The ad network of our own that stands in for the phone's SDK: house ads
// for the game itself. An interstitial or a rewarded video is a full-screen
// card on the canvas, in front of everything and taking every touch, with a
// countdown and a close button; the banner is a strip at the bottom of the
// screen. Loads take `loadSeconds` and can be told to fail, shows to fail,
// ads to be closed early and the reward to come after "closed", so that every
// path of the game's ad handling can run (HouseAdSettings).
//
// What the network knows (loaded, showing, the countdown) lives here; the
// card and the strip are views built from it on whatever canvas the scene
// has, rebuilt after a scene change.
class HouseAdNetwork : public Component, public AdNetwork {
public:
    static constexpr const char* kObjectName = "HouseAds";
    static constexpr const char* kAdvertiserId = "00000000-0000-0000-0000-000000000000";

    enum class Kind { Banner, Interstitial, RewardedVideo };
    enum class Showing { Nothing, Interstitial, RewardedVideo };
    enum class Stage { None, Loading, Ready };
    // One load as the network received it: with or without personalisation.
    struct Request {
        Kind kind;
        bool personalised;
        double time;  // game seconds
    };

    HouseAdSettings settings;

    explicit HouseAdNetwork(HouseAdSettings houseSettings = {}) : settings(houseSettings) {}

    void SetListener(AdNetworkListener* listener) override { listener_ = listener; }
    std::string AdvertiserId() override { return kAdvertiserId; }
    void ValidateIntegration() override;
    void SetUserId(const std::string& userId) override { userId_ = userId; }
    void Init(const std::string& appKey) override;
    void ShouldTrackNetworkState(bool track) override { trackNetwork_ = track; }
    void SetConsent(bool granted) override { personalised_ = granted; }

    void LoadBanner(BannerSize size, BannerPosition position) override;
    void DisplayBanner() override;
    void HideBanner() override;

    void LoadInterstitial() override;
    bool IsInterstitialReady() override { return interstitial_ == Stage::Ready && showing_ == Showing::Nothing; }
    void ShowInterstitial() override;

    bool IsRewardedVideoAvailable() override { return video_ == Stage::Ready && showing_ == Showing::Nothing; }
    void ShowRewardedVideo() override;

    bool IsOfferwallAvailable() override { return false; }
    void ShowOfferwall() override;

    void OnApplicationPause(bool paused) override;

    // The player's press on the card's close button. A rewarded video
    // closed before its end pays nothing; an interstitial cannot be closed
    // before its countdown ends.
    void CloseAd();

    // What is on screen, for the views, tests and the automation.
    Showing showing() const { return showing_; }
    bool bannerShown() const { return bannerDisplayed_; }
    bool personalised() const { return personalised_; }
    bool paused() const { return paused_; }
    bool canClose() const { return showing_ == Showing::RewardedVideo || countdownDone_; }
    bool countdownDone() const { return countdownDone_; }
    float secondsLeft() const;
    // Of the rewarded video, 0 to 1.
    float progress() const;
    const std::vector<Request>& requests() const { return requests_; }
    Stage stage(Kind kind) const;

protected:
    // The views go with the network.
    void OnDestroy() override;

private:
    void Notify(AdNotice notice);
    void NotifyLater(AdNotice notice);
    Routine Deliver(AdNotice notice, RoutineName = "HouseAdNetwork.Deliver");
    void StartLoading(Kind kind);
    Routine LoadLater(Kind kind, RoutineName = "HouseAdNetwork.LoadLater");
    Routine ReloadVideoLater(float seconds, RoutineName = "HouseAdNetwork.ReloadVideoLater");
    void Show(Showing what);
    Routine Play(RoutineName = "HouseAdNetwork.Play");
    Routine KeepCardInFront(RoutineName = "HouseAdNetwork.KeepCardInFront");
    Routine KeepBannerShown(RoutineName = "HouseAdNetwork.KeepBannerShown");
    Routine RewardLater(float seconds, RoutineName = "HouseAdNetwork.RewardLater");
    void Finish();
    void RewardNow();
    void RefreshCard();
    double Now() const;

    AdNetworkListener* listener_ = nullptr;
    std::string userId_;
    bool initialised_ = false;
    bool trackNetwork_ = false;
    bool personalised_ = false;
    bool paused_ = false;

    Stage banner_ = Stage::None;
    Stage interstitial_ = Stage::None;
    Stage video_ = Stage::None;
    RetryBackoff videoBackoff_{2.0f, 60.0f};
    bool bannerDisplayed_ = false;
    ObjectHandle bannerView_;
    RoutineHandle bannerKeeper_;

    Showing showing_ = Showing::Nothing;
    Tick lengthTicks_ = 0;   // the countdown's length
    Tick elapsedTicks_ = 0;  // of it, while not paused
    bool countdownDone_ = false;
    RoutineHandle play_;
    RoutineHandle cardKeeper_;
    Handle<HouseAdCard> card_;
    std::vector<Request> requests_;
};

}  // namespace crumb
