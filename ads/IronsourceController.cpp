/*
 * Turns the game's requests for banners, interstitials and rewarded videos into calls on an ad
 * network, and the network's events back into the callers' actions. Awake starts the network and
 * both loads; from then on OnAdEvent moves the state forward, clearing loads, scheduling retries
 * and ending shows. A show request either reaches the network or runs the caller's close action
 * before it returns, so a caller waiting on that action is not left hanging. Flags are set before
 * the network is called and cleared before a caller's action runs, because either may lead
 * straight back into this class. The consent question fits in between, asked on the map while no
 * ad shows.
 */
#include "ads/IronsourceController.h"

#include "ads/AdConsent.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "progress/PreferenceKeys.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace crumb::Brindle::Services {
namespace {

// Compared with the active scene's name; the consent prompt opens by itself only where the two are
// equal.
constexpr const char* kMapScene = "Map";

// Needs exactly eight characters, each 0-9 or a-f: "0a1b2c3d" passes, "0A1B2C3D" and "0a1b2c" do
// not. The cast matters because isdigit is undefined for a negative char.
bool LooksLikeAppKey(const std::string& key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
           });
}

// Calling an empty std::function throws, so callers may pass none. Taking the action by value
// keeps it alive while it runs, even if it replaces the member it came from.
void Run(std::function<void()> action) {
    if (action) action();
}

}  // namespace

std::string IronsourceController::appKey;

// The backoffs read settings_, since the parameter has been moved from by then. That relies on
// settings_ being declared before the two loaders: members are built in the order of their
// declaration.
IronsourceController::IronsourceController(AdNetwork& network, AdsSettings settings, Preferences* store)
    : network_(network),
      settings_(std::move(settings)),
      store_(store),
      banner_{false, {}, RetryBackoff(settings_.retryFirstSeconds, settings_.retryLongestSeconds)},
      interstitial_{false, {}, RetryBackoff(settings_.retryFirstSeconds, settings_.retryLongestSeconds)} {}

// The network may already be gone when the scene deletes its objects: the
// listener is taken back in OnDestroy, which runs while both still exist.
IronsourceController::~IronsourceController() = default;

void IronsourceController::Awake() {
    DontDestroyOnLoad(&gameObject());
    if (Game* game = scene().game()) AdConsent::RegisterPopup(game->resources());
    // Has to come before the loads below, whose results arrive through the listener set in here.
    StartNetwork();
    // The banner is fetched now but shown only where a screen asks for it
    // (the map): the first screen carries none.
    StartLoad(Load::Banner);
    LoadInterstitial();
}

void IronsourceController::OnDestroy() {
    // started_ keeps the network untouched when StartNetwork never ran to its end.
    if (started_) network_.SetListener(nullptr);
    started_ = false;
}

void IronsourceController::StartNetwork() {
    appKey = settings_.appKey;
    if (!LooksLikeAppKey(appKey))
        Log().warn("Ads: the appKey setting is not 8 lower-case hexadecimal digits; the network may refuse it");
    // Set ahead of Init, so that a notice sent during the start already finds its listener.
    network_.SetListener(this);
    const std::string advertiserId = network_.AdvertiserId();
    network_.ValidateIntegration();
    // The advertiser id doubles as the user id, and is handed over before Init as well.
    network_.SetUserId(advertiserId);
    // Personalised ads only once the player has said yes; told before the
    // start, so that not even the first request is personalised without it.
    network_.SetConsent(AdConsent::Read(Store()) == AdConsent::Answer::Granted);
    network_.Init(appKey);
    network_.ShouldTrackNetworkState(true);
    started_ = true;
}

Preferences& IronsourceController::Store() const { return store_ ? *store_ : GamePreferences(); }

float IronsourceController::RunTime() const { return static_cast<float>(scene().time().time()); }

// --- consent --------------------------------------------------------------------------

void IronsourceController::AskForConsent() {
    if (AdConsent::Read(Store()) != AdConsent::Answer::NotAsked || consentPrompt_) return;
    // Never under an ad: asked once the ad has gone (AskAgainOnTheMap).
    if (showingAd()) return;
    consentPrompt_ = OpenPopup(scene(), AdConsent::kPopupPath);
    UIAdConsentPopup* prompt = consentPrompt_ ? consentPrompt_->GetComponent<UIAdConsentPopup>() : nullptr;
    if (!prompt) return;
    // Nor over the banner: it is still wanted, and comes back after the answer.
    network_.HideBanner();
    // The prompt is a separate object and may outlive this component, so the callback holds a
    // handle and checks it instead of capturing this.
    Handle<IronsourceController> self = this;
    prompt->answered = [self](bool granted) {
        if (self) self->SetConsent(granted);
    };
}

void IronsourceController::SetConsent(bool granted) {
    // Stored first, so that AskForConsent reads an answer from here on and does not open the
    // prompt again.
    AdConsent::Write(Store(), granted);
    network_.SetConsent(granted);
    Log().info("Ads: the player {} personalised ads", granted ? "allows" : "declines");
    // A banner kept back while the prompt was in front may show now.
    if (bannerLoaded_) DisplayBannerIfWanted();
}

void IronsourceController::AskAgainOnTheMap() {
    // May be called after any ad or screen change: off the map it does nothing, and AskForConsent
    // makes the other checks itself.
    if (scene().name() == kMapScene) AskForConsent();
}

// --- the cover rule -------------------------------------------------------------------

std::string IronsourceController::ProtectedPopupInFront() const {
    const GameObject* canvas = scene().Find(kCanvasName);
    if (!canvas) return {};
    const auto& children = canvas->children();
    // Walks from the last child, which is drawn on top, and lets the first live popup decide
    // alone. With a guarded popup below an unguarded one the result is empty; the other way round
    // it is the guarded one's name.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const GameObject* child = *it;
        const Popup* popup = child->GetComponent<Popup>();
        // A popup on its way out no longer needs the protection.
        if (!child->activeSelf() || child->destroying() || !popup || popup->closing()) continue;
        const bool guarded = std::find(settings_.protectedPopups.begin(), settings_.protectedPopups.end(),
                                       child->name()) != settings_.protectedPopups.end();
        return guarded ? child->name() : std::string();
    }
    return {};
}

// --- loads ----------------------------------------------------------------------------

void IronsourceController::StartLoad(Load kind) {
    Loader& loader = LoaderOf(kind);
    // A load under way or a retry still waiting absorbs the request, so callers can ask as often
    // as they like without cutting the backoff short.
    if (loader.loading || IsRoutineRunning(loader.retry)) return;
    loader.loading = true;
    if (kind == Load::Banner) {
        network_.LoadBanner(BannerSize::BANNER, BannerPosition::BOTTOM);
    } else {
        network_.LoadInterstitial();
    }
}

void IronsourceController::LoadFailed(Load kind) {
    Loader& loader = LoaderOf(kind);
    loader.loading = false;
    // With a first delay of 2 s and a longest of 60 s, failures in a row wait 2, 4, 8, 16, 32 and
    // then 60 s. A load that succeeds resets the count in OnAdEvent.
    const float wait = loader.backoff.Next();
    Log().info("Ads: the {} load is tried again in {:.0f} s", kind == Load::Banner ? "banner" : "interstitial", wait);
    loader.retry = StartRoutine(RetryLater(kind, wait));
}

Routine IronsourceController::RetryLater(Load kind, float seconds, RoutineName) {
    co_await WaitSeconds(seconds);
    // Cleared before StartLoad, which would otherwise take this very routine for a waiting retry
    // and return without loading.
    LoaderOf(kind).retry = {};
    StartLoad(kind);
}

void IronsourceController::LoadBanner() {
    // Remembered even when nothing is loaded yet: the BannerLoaded notice then shows the banner
    // through DisplayBannerIfWanted.
    bannerWanted_ = true;
    AskAgainOnTheMap();
    if (bannerLoaded_) {
        DisplayBannerIfWanted();
        return;
    }
    StartLoad(Load::Banner);
}

void IronsourceController::HideBanner() {
    // bannerLoaded_ stays as it is, so the next LoadBanner can show the same banner without a new
    // load.
    bannerWanted_ = false;
    network_.HideBanner();
}

void IronsourceController::DisplayBannerIfWanted() {
    if (!bannerWanted_) return;
    // The wish stays set when a popup blocks the banner. Nothing here watches for that popup to
    // close; the next LoadBanner, consent answer or finished load tries again.
    if (const std::string guarded = ProtectedPopupInFront(); !guarded.empty()) {
        Log().info("Ads: no banner over {}", guarded);
        return;
    }
    network_.DisplayBanner();
}

void IronsourceController::LoadInterstitial() {
    if (network_.IsInterstitialReady()) return;
    StartLoad(Load::Interstitial);
}

// --- interstitials --------------------------------------------------------------------

void IronsourceController::RunInterstitialClose() { Run(std::exchange(onIntersitialClose, {})); }

// True means the network was asked to show and the close action runs later, from OnAdEvent. False
// means the action has already run by the time this returns.
bool IronsourceController::ShowInterstitial(std::function<void()> onCloseEvent) {
    if (showingAd()) {
        // The pending actions belong to the ad on screen; this caller goes on.
        Log().info("Ads: an ad is on screen; no interstitial now");
        Run(std::move(onCloseEvent));
        return false;
    }
    // Stored before the remaining checks, so that each refusal below ends through
    // RunInterstitialClose, which empties the member before running it.
    onIntersitialClose = std::move(onCloseEvent);
    if (!network_.IsInterstitialReady()) {
        RunInterstitialClose();
        LoadInterstitial();
        return false;
    }
    if (const std::string guarded = ProtectedPopupInFront(); !guarded.empty()) {
        Log().info("Ads: no interstitial over {}", guarded);
        RunInterstitialClose();
        return false;
    }
    const float now = RunTime();
    const float interval = ReadFloatPreference(Store(), pref::timeShowAdsPurchaseFinal);
    const bool firstAtOnce = !isShow && ReadIntPreference(Store(), pref::OpenAdsOnAwake) == 1;
    // With an interval of 60 and the last ad at 100, a request at 130 is refused and one at 160
    // passes. lastTimeShowAds starts at 0, so the first ad waits out the interval too, unless
    // OpenAdsOnAwake is 1 and none has shown yet.
    if (now - lastTimeShowAds >= interval || firstAtOnce) {
        isShow = true;
        lastTimeShowAds = now;
        // Set before the call: a failure reported from inside ShowInterstitial is ignored by
        // OnAdEvent unless this flag is already up.
        interstitialShowing_ = true;
        network_.ShowInterstitial();
        return true;
    }
    RunInterstitialClose();
    return false;
}

// --- rewarded videos ------------------------------------------------------------------

bool IronsourceController::ShowRewardBasedVideo(std::function<void()> onRewarded, std::function<void()> onClosed) {
    if (showingAd()) {
        Log().info("Ads: an ad is on screen; the new video request is refused");
        Run(std::move(onClosed));
        return false;
    }
    if (const std::string guarded = ProtectedPopupInFront(); !guarded.empty()) {
        Log().info("Ads: no video over {}", guarded);
        Run(std::move(onClosed));
        return false;
    }
    if (!network_.IsRewardedVideoAvailable()) {
        Run(std::move(onClosed));
        return false;
    }
    // Nothing is stored until all the refusals are past, so a refused request cannot disturb the
    // actions or flags of a video in progress.
    onRewardedComplete = std::move(onRewarded);
    onRewardClose = std::move(onClosed);
    isRewardComplete = false;
    videoPending_ = true;
    videoClosed_ = false;
    network_.ShowRewardedVideo();
    return true;
}

void IronsourceController::VideoRewarded() {
    if (!videoPending_) {
        Log().warn("Ads: a reward came for no video on screen (or after its grace period); nothing is paid");
        return;
    }
    // Only marks the reward; payment waits for "closed", so the action does not run behind the
    // video. If "closed" came first, the grace wait is on and the video is settled at once.
    isRewardComplete = true;
    if (videoClosed_) SettleVideo();
}

void IronsourceController::VideoClosed() {
    // A repeated "closed" is dropped, or it would start a second grace routine and lose the handle
    // of the first.
    if (!videoPending_ || videoClosed_) return;
    videoClosed_ = true;
    if (isRewardComplete) {
        SettleVideo();
        return;
    }
    // Some networks send "closed" before "rewarded": give the reward a moment.
    rewardGrace_ = StartRoutine(WaitForReward(settings_.rewardGraceSeconds));
}

Routine IronsourceController::WaitForReward(float seconds, RoutineName) {
    co_await WaitSeconds(seconds);
    // Cleared first so that SettleVideo does not stop the routine it is being called from.
    rewardGrace_ = {};
    SettleVideo();
}

void IronsourceController::SettleVideo() {
    // The reward, the close, the grace timer and a failed show can each lead here; the first one
    // settles and the rest find nothing pending.
    if (!videoPending_) return;
    if (rewardGrace_) StopRoutine(std::exchange(rewardGrace_, {}));
    const bool rewarded = isRewardComplete;
    // Both actions are taken out and the flags reset before either runs, so the action may request
    // another video without its new state being wiped afterwards.
    std::function<void()> paid = std::exchange(onRewardedComplete, {});
    std::function<void()> closed = std::exchange(onRewardClose, {});
    videoPending_ = false;
    videoClosed_ = false;
    isRewardComplete = false;
    Log().info("Ads: the video ended {}", rewarded ? "rewarded" : "without a reward");
    // Exactly one of the two runs: a rewarded video does not run its close action as well.
    Run(rewarded ? std::move(paid) : std::move(closed));
    AskAgainOnTheMap();
}

// --- the rest -------------------------------------------------------------------------

void IronsourceController::ShowOfferwall() {
    if (network_.IsOfferwallAvailable()) {
        network_.ShowOfferwall();
    } else {
        Log().info("Ads: the offer wall is not available");
    }
}

void IronsourceController::OnApplicationPause(bool paused) { network_.OnApplicationPause(paused); }

void IronsourceController::OnAdEvent(const AdNotice& notice) {
    if (IsAdFailure(notice.event)) {
        Log().info("Ads: {} (code {}: {})", AdEventName(notice.event), notice.error.code, notice.error.description);
    } else if (notice.event == AdEvent::RewardedVideoRewarded) {
        Log().info("Ads: {} ({} {})", AdEventName(notice.event), notice.reward.amount, notice.reward.name);
    } else if (notice.event == AdEvent::OfferwallCredited) {
        Log().info("Ads: {} (credits {}, totalCredits {})", AdEventName(notice.event), notice.credits,
                   notice.totalCredits);
    } else {
        Log().info("Ads: {}", AdEventName(notice.event));
    }
    // Events without a case of their own have been logged above and change nothing.
    switch (notice.event) {
        case AdEvent::BannerLoaded:
            banner_.loading = false;
            banner_.backoff.Reset();
            bannerLoaded_ = true;
            DisplayBannerIfWanted();
            break;
        case AdEvent::BannerLoadFailed:
            // Sends the next LoadBanner to StartLoad rather than to a banner that is no longer
            // there.
            bannerLoaded_ = false;
            LoadFailed(Load::Banner);
            break;
        case AdEvent::InterstitialReady:
            interstitial_.loading = false;
            interstitial_.backoff.Reset();
            break;
        case AdEvent::InterstitialLoadFailed:
            LoadFailed(Load::Interstitial);
            break;
        case AdEvent::InterstitialClosed:
        case AdEvent::InterstitialShowFailed:
            // A show that failed ends like a close, so the caller's flow goes on.
            if (!interstitialShowing_) break;
            // Lowered before the close action runs; otherwise an action that asks for another ad
            // would be refused by showingAd. It also makes a second close or failure notice
            // harmless.
            interstitialShowing_ = false;
            LoadInterstitial();
            RunInterstitialClose();
            AskAgainOnTheMap();
            break;
        case AdEvent::RewardedVideoRewarded:
            VideoRewarded();
            break;
        case AdEvent::RewardedVideoClosed:
            VideoClosed();
            break;
        case AdEvent::RewardedVideoShowFailed:
            // Nothing was watched, unless the reward already came.
            if (videoPending_) SettleVideo();
            break;
        default:
            break;
    }
}

}  // namespace crumb::Brindle::Services
