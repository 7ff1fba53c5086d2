/*
 * Plays the part of an ad network with built-in ads: loads are timed waits, full-screen ads are a
 * countdown behind a card, and outcomes go to the listener as notices. Each kind of ad moves from
 * None through Loading to Ready, and showing a full-screen ad puts it back to None. Videos reload
 * by themselves; banners and interstitials wait for the caller to ask again. Two routines carry a
 * full-screen ad, Play for time and events and KeepCardInFront for the card, and Finish is the
 * common end of both.
 */
#include "ads/HouseAdNetwork.h"

#include "ads/HouseAdCard.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "ui/UICanvas.h"

#include <algorithm>
#include <cmath>

namespace crumb {
namespace {

// The codes the phone's SDK uses for the same troubles.
const AdError kOffline{520, "Internet connection unavailable"};
const AdError kNotLoaded{509, "No ads to show"};
const AdError kNotStarted{508, "The network has not been started"};
const AdError kShowFailed{1022, "The ad could not be played"};
const AdError kNoOfferwall{1007, "No offer wall available"};

AdNotice Notice(AdEvent event, AdError error = {}) {
    AdNotice notice;
    notice.event = event;
    notice.error = std::move(error);
    return notice;
}

}  // namespace

double HouseAdNetwork::Now() const { return scene().time().time(); }

void HouseAdNetwork::ValidateIntegration() { Log().info("House ads: nothing to integrate, every path is ours"); }

void HouseAdNetwork::Init(const std::string& appKey) {
    // A repeated Init is ignored, so it cannot start another video load.
    if (initialised_) return;
    initialised_ = true;
    Log().info("House ads: started{}", appKey.empty() ? " without an application key" : "");
    // Rewarded videos load by themselves, as the phone's SDK does.
    StartLoading(Kind::RewardedVideo);
}

void HouseAdNetwork::OnDestroy() {
    // The strip and the card are children of the canvas, not of this object, so they would outlive
    // it if they were not destroyed here.
    if (GameObject* view = bannerView_.Get()) crumb::Destroy(view);
    if (HouseAdCard* card = card_.Get()) crumb::Destroy(&card->gameObject());
    listener_ = nullptr;
}

void HouseAdNetwork::Notify(AdNotice notice) {
    if (listener_) listener_->OnAdEvent(notice);
}

void HouseAdNetwork::NotifyLater(AdNotice notice) { StartRoutine(Deliver(std::move(notice))); }

Routine HouseAdNetwork::Deliver(AdNotice notice, RoutineName) {
    // The frame's wait keeps the promise that events do not arrive inside a call to the network:
    // the caller has returned before the listener hears of it.
    co_await NextFrame();
    Notify(std::move(notice));
}

HouseAdNetwork::Stage HouseAdNetwork::stage(Kind kind) const {
    switch (kind) {
        case Kind::Banner: return banner_;
        case Kind::Interstitial: return interstitial_;
        case Kind::RewardedVideo: return video_;
    }
    return Stage::None;
}

// --- loading --------------------------------------------------------------------------

void HouseAdNetwork::StartLoading(Kind kind) {
    Stage& stage = kind == Kind::Banner ? banner_ : kind == Kind::Interstitial ? interstitial_ : video_;
    // Requests made during a load share its result: two LoadBanner calls in a row lead to one
    // BannerLoaded.
    if (stage == Stage::Loading) return;
    stage = Stage::Loading;
    // Consent is noted as it stands at the moment of the request; a later change leaves this entry
    // alone.
    requests_.push_back({kind, personalised_, Now()});
    StartRoutine(LoadLater(kind));
}

Routine HouseAdNetwork::LoadLater(Kind kind, RoutineName) {
    co_await WaitSeconds(settings.loadSeconds);
    Stage& stage = kind == Kind::Banner ? banner_ : kind == Kind::Interstitial ? interstitial_ : video_;
    // Read after the wait, so what counts is the state at the end of the load: one asked for
    // before Init still succeeds if Init has run by then.
    const bool fails = settings.failLoads || !initialised_;
    // The stage is settled before the notices below, so a listener that calls DisplayBanner from
    // inside BannerLoaded finds the banner ready.
    stage = fails ? Stage::None : Stage::Ready;
    const AdError error = initialised_ ? kOffline : kNotStarted;
    switch (kind) {
        case Kind::Banner:
            Notify(fails ? Notice(AdEvent::BannerLoadFailed, error) : Notice(AdEvent::BannerLoaded));
            break;
        case Kind::Interstitial:
            Notify(fails ? Notice(AdEvent::InterstitialLoadFailed, error) : Notice(AdEvent::InterstitialReady));
            break;
        case Kind::RewardedVideo: {
            AdNotice notice = Notice(AdEvent::RewardedVideoAvailabilityChanged);
            // Videos have no load failure event; a failed load is told as "not available", without
            // the error.
            notice.available = !fails;
            Notify(notice);
            if (fails) {
                // Failed loads take their delay from the backoff, and a successful one resets it.
                StartRoutine(ReloadVideoLater(videoBackoff_.Next()));
            } else {
                videoBackoff_.Reset();
            }
            break;
        }
    }
}

Routine HouseAdNetwork::ReloadVideoLater(float seconds, RoutineName) {
    co_await WaitSeconds(seconds);
    StartLoading(Kind::RewardedVideo);
}

void HouseAdNetwork::LoadBanner(BannerSize, BannerPosition) {
    // A banner that is already loaded is reported again a frame later, without a new request.
    if (banner_ == Stage::Ready) {
        NotifyLater(Notice(AdEvent::BannerLoaded));
        return;
    }
    StartLoading(Kind::Banner);
}

void HouseAdNetwork::LoadInterstitial() {
    if (interstitial_ == Stage::Ready) {
        NotifyLater(Notice(AdEvent::InterstitialReady));
        return;
    }
    StartLoading(Kind::Interstitial);
}

// --- the banner -----------------------------------------------------------------------

void HouseAdNetwork::DisplayBanner() {
    // Asking before the banner has loaded is not remembered: the caller has to ask again after
    // BannerLoaded.
    if (banner_ != Stage::Ready) return;
    bannerDisplayed_ = true;
    // One keeper is enough; a second one running beside it would watch and rebuild the same strip.
    if (!IsRoutineRunning(bannerKeeper_)) bannerKeeper_ = StartRoutine(KeepBannerShown());
}

void HouseAdNetwork::HideBanner() {
    // The flag and the keeper go before the strip, because a keeper still at work takes a vanished
    // strip as a reason to build another. The banner's stage stays Ready, so DisplayBanner can
    // bring it back without a load.
    bannerDisplayed_ = false;
    StopRoutine(bannerKeeper_);
    bannerKeeper_ = {};
    if (GameObject* view = bannerView_.Get()) crumb::Destroy(view);
    bannerView_ = {};
}

// A scene change takes the strip with the old canvas; the banner stays
// displayed until hidden, so it comes back on the new one.
Routine HouseAdNetwork::KeepBannerShown(RoutineName) {
    while (bannerDisplayed_) {
        GameObject* view = bannerView_.Get();
        // A strip that is being destroyed already counts as gone, so its replacement does not wait
        // for the old object to disappear.
        if (!view || view->destroying()) {
            bannerView_ = &BuildHouseBanner(scene(), FindOrCreateCanvas(scene()), personalised_);
        }
        co_await WaitWhileState([this] { return bannerView_ && !bannerView_->destroying(); });
    }
}

// --- full-screen ads ------------------------------------------------------------------

void HouseAdNetwork::ShowInterstitial() {
    if (!IsInterstitialReady()) {
        NotifyLater(Notice(AdEvent::InterstitialShowFailed, kNotLoaded));
        return;
    }
    // The ad is used up here even if the show then fails, so the next one needs a new
    // LoadInterstitial.
    interstitial_ = Stage::None;
    if (settings.failShows) {
        NotifyLater(Notice(AdEvent::InterstitialShowFailed, kShowFailed));
        return;
    }
    Show(Showing::Interstitial);
}

void HouseAdNetwork::ShowRewardedVideo() {
    if (!IsRewardedVideoAvailable()) {
        NotifyLater(Notice(AdEvent::RewardedVideoShowFailed, kNotLoaded));
        return;
    }
    video_ = Stage::None;
    if (settings.failShows) {
        NotifyLater(Notice(AdEvent::RewardedVideoShowFailed, kShowFailed));
        // Finish normally starts the next video load, but a refused show does not get that far.
        StartLoading(Kind::RewardedVideo);
        return;
    }
    Show(Showing::RewardedVideo);
}

void HouseAdNetwork::Show(Showing what) {
    // Set before the routines start: Play chooses its events by it, and KeepCardInFront runs only
    // as long as it is not Nothing.
    showing_ = what;
    const float seconds = what == Showing::RewardedVideo ? settings.videoSeconds : settings.interstitialSeconds;
    // A length of zero or less gives no ticks, so the countdown is done as soon as Play has sent
    // its opening events.
    lengthTicks_ = seconds > 0.0f ? TicksFor(seconds) : 0;
    elapsedTicks_ = 0;
    countdownDone_ = false;
    play_ = StartRoutine(Play());
    cardKeeper_ = StartRoutine(KeepCardInFront());
}

float HouseAdNetwork::secondsLeft() const {
    return static_cast<float>(std::max<Tick>(0, lengthTicks_ - elapsedTicks_)) / kTicksPerSecond;
}

float HouseAdNetwork::progress() const {
    // An ad without length counts as complete, which also avoids dividing by zero. An 8 s video
    // gives 0.25 after 2 s.
    return lengthTicks_ > 0 ? std::min(1.0f, static_cast<float>(elapsedTicks_) / static_cast<float>(lengthTicks_)) : 1.0f;
}

// The countdown runs in whole ticks, a tenth of a second at a time, so the
// card counts down and the countdown holds while the game is in the
// background (to the tenth).
Routine HouseAdNetwork::Play(RoutineName) {
    const bool video = showing_ == Showing::RewardedVideo;
    // Leaves the show call before the first event goes out.
    co_await NextFrame();
    Notify(Notice(video ? AdEvent::RewardedVideoOpened : AdEvent::InterstitialOpened));
    Notify(Notice(video ? AdEvent::RewardedVideoStarted : AdEvent::InterstitialShowSucceeded));
    // Closing early applies only if it falls before the end: 3 s cuts an 8 s video short, while 10
    // s lets it run in full.
    const bool closesEarly = settings.closeEarlySeconds >= 0.0f && TicksFor(settings.closeEarlySeconds) < lengthTicks_;
    const Tick until = closesEarly ? TicksFor(settings.closeEarlySeconds) : lengthTicks_;
    constexpr Tick kStep = kTicksPerSecond / 10;
    while (elapsedTicks_ < until) {
        // The pause is looked at between steps, so a step already under way still counts.
        co_await WaitWhileState([this] { return paused_; });
        // The last step is cut to fit, so the countdown ends on its target: 0.25 s takes two full
        // steps and about half of another.
        const Tick step = std::min(kStep, until - elapsedTicks_);
        co_await WaitSeconds(static_cast<float>(step) / kTicksPerSecond);
        elapsedTicks_ += step;
        RefreshCard();
    }
    if (closesEarly) {
        Log().info("House ads: the ad is closed early, after {:.1f} s", static_cast<double>(elapsedTicks_) / kTicksPerSecond);
        // Cleared before Finish, which tells the listener. A listener may start another ad from
        // there, and clearing afterwards would lose the new ad's routine. countdownDone_ is still
        // false on this path, so no reward follows.
        play_ = {};
        Finish();
        co_return;
    }
    countdownDone_ = true;
    if (video) {
        Notify(Notice(AdEvent::RewardedVideoEnded));
        // A negative setting rewards before the close. Otherwise Finish schedules the reward for
        // after it.
        if (settings.lateRewardSeconds < 0.0f) RewardNow();
    }
    RefreshCard();
    // The end card closes by itself if the player does not.
    co_await WaitSeconds(settings.endCardSeconds);
    play_ = {};
    Finish();
}

Routine HouseAdNetwork::KeepCardInFront(RoutineName) {
    while (showing_ != Showing::Nothing) {
        HouseAdCard* card = card_.Get();
        // The first pass builds the card, and a later one replaces it if a scene change took the
        // old canvas away. The countdown goes on where it was, since the ticks are kept in the
        // network and not in the card.
        if (!card || card->gameObject().destroying()) {
            card_ = &BuildHouseAdCard(scene(), FindOrCreateCanvas(scene()), *this);
        } else if (GameObject& object = card->gameObject(); object.parent() &&
                                                           object.parent()->children().back() != &object) {
            // A popup opened while the ad shows goes behind it.
            object.SetAsLastSibling();
        }
        co_await NextFrame();
    }
}

void HouseAdNetwork::RefreshCard() {
    if (HouseAdCard* card = card_.Get()) card->Refresh(*this);
}

void HouseAdNetwork::RewardNow() {
    AdNotice notice = Notice(AdEvent::RewardedVideoRewarded);
    notice.reward = {"Reward", 1};
    Notify(notice);
}

void HouseAdNetwork::CloseAd() {
    // Taps before the ad may be closed, or after it has ended, are ignored.
    if (showing_ == Showing::Nothing || !canClose()) return;
    StopRoutine(play_);
    play_ = {};
    Finish();
}

void HouseAdNetwork::Finish() {
    // Both values are copied because the fields are reset before the listener is told, and a
    // listener that starts another ad would change them again.
    const Showing was = showing_;
    const bool watched = countdownDone_;
    showing_ = Showing::Nothing;
    countdownDone_ = false;
    // Stopped before the card is destroyed, so that it does not put up a new one.
    StopRoutine(cardKeeper_);
    cardKeeper_ = {};
    if (HouseAdCard* card = card_.Get()) crumb::Destroy(&card->gameObject());
    card_ = {};
    if (was == Showing::Interstitial) {
        Notify(Notice(AdEvent::InterstitialClosed));
        return;
    }
    Notify(Notice(AdEvent::RewardedVideoClosed));
    // Only a video watched to the end earns the late reward. With lateRewardSeconds at 1,
    // "rewarded" comes a second after "closed", inside the gateway's default grace of 2 s.
    if (watched && settings.lateRewardSeconds >= 0.0f) StartRoutine(RewardLater(settings.lateRewardSeconds));
    StartLoading(Kind::RewardedVideo);
}

Routine HouseAdNetwork::RewardLater(float seconds, RoutineName) {
    co_await WaitSeconds(seconds);
    RewardNow();
}

// --- the rest -------------------------------------------------------------------------

void HouseAdNetwork::ShowOfferwall() { NotifyLater(Notice(AdEvent::OfferwallShowFailed, kNoOfferwall)); }

void HouseAdNetwork::OnApplicationPause(bool paused) {
    // Only the countdown in Play looks at this flag; loads, the end card's wait and a late reward
    // do not check it.
    paused_ = paused;
    Log().info("House ads: {}", paused ? "paused" : "resumed");
}

}  // namespace crumb
