/*
 * Turns ad events into names for the log and tells failures from the other events. Both functions
 * are plain switches without state, and a new AdEvent value needs a look at each of them.
 */
#include "ads/AdNetwork.h"

namespace crumb {

// The view refers to a string literal, which lives for the whole run, so callers may keep it
// without copying.
std::string_view AdEventName(AdEvent event) {
    // There is no default case, so a compiler that warns about unhandled enum values can point at
    // an event without a name. The return after the switch catches values outside the enum.
    switch (event) {
        case AdEvent::BannerLoaded: return "BannerLoaded";
        case AdEvent::BannerLoadFailed: return "BannerLoadFailed";
        case AdEvent::BannerClicked: return "BannerClicked";
        case AdEvent::BannerScreenPresented: return "BannerScreenPresented";
        case AdEvent::BannerScreenDismissed: return "BannerScreenDismissed";
        case AdEvent::BannerLeftApplication: return "BannerLeftApplication";
        case AdEvent::InterstitialReady: return "InterstitialReady";
        case AdEvent::InterstitialLoadFailed: return "InterstitialLoadFailed";
        case AdEvent::InterstitialShowSucceeded: return "InterstitialShowSucceeded";
        case AdEvent::InterstitialShowFailed: return "InterstitialShowFailed";
        case AdEvent::InterstitialClicked: return "InterstitialClicked";
        case AdEvent::InterstitialOpened: return "InterstitialOpened";
        case AdEvent::InterstitialClosed: return "InterstitialClosed";
        case AdEvent::InterstitialRewarded: return "InterstitialRewarded";
        case AdEvent::RewardedVideoAvailabilityChanged: return "RewardedVideoAvailabilityChanged";
        case AdEvent::RewardedVideoOpened: return "RewardedVideoOpened";
        case AdEvent::RewardedVideoStarted: return "RewardedVideoStarted";
        case AdEvent::RewardedVideoEnded: return "RewardedVideoEnded";
        case AdEvent::RewardedVideoRewarded: return "RewardedVideoRewarded";
        case AdEvent::RewardedVideoClosed: return "RewardedVideoClosed";
        case AdEvent::RewardedVideoShowFailed: return "RewardedVideoShowFailed";
        case AdEvent::RewardedVideoClicked: return "RewardedVideoClicked";
        case AdEvent::OfferwallOpened: return "OfferwallOpened";
        case AdEvent::OfferwallClosed: return "OfferwallClosed";
        case AdEvent::OfferwallShowFailed: return "OfferwallShowFailed";
        case AdEvent::OfferwallCredited: return "OfferwallCredited";
        case AdEvent::OfferwallCreditsFailed: return "OfferwallCreditsFailed";
        case AdEvent::OfferwallAvailabilityChanged: return "OfferwallAvailabilityChanged";
    }
    return "UnknownAdEvent";
}

bool IsAdFailure(AdEvent event) {
    switch (event) {
        case AdEvent::BannerLoadFailed:
        case AdEvent::InterstitialLoadFailed:
        case AdEvent::InterstitialShowFailed:
        case AdEvent::RewardedVideoShowFailed:
        case AdEvent::OfferwallShowFailed:
        case AdEvent::OfferwallCreditsFailed:
            return true;
        // An event that is not listed above counts as no failure, and so does a new one until it
        // is added. RewardedVideoAvailabilityChanged lands here even when it reports that no video
        // is available: that is a change of state and carries its news in `available`, not in
        // `error`.
        default:
            return false;
    }
}

}  // namespace crumb
