#pragma once

#include <string>
#include <vector>

namespace crumb {

class Settings;

// The gateway's settings (section "ads").
struct AdsSettings {
    std::string appKey;
    // A "closed" that comes before "rewarded" waits this long for it.
    float rewardGraceSeconds = 2.0f;
    // Failed banner and interstitial loads retry after these, doubling.
    float retryFirstSeconds = 2.0f;
    float retryLongestSeconds = 120.0f;
    // Popups no ad may cover while they are in front: a decision the player
    // is making must not be hidden or tapped through by an ad.
    std::vector<std::string> protectedPopups;

    static AdsSettings From(const Settings& settings);
};

// How the house ads behave (section "houseAds"), so that every path of the
// game's ad handling can be run on the desktop.
struct HouseAdSettings {
    float loadSeconds = 0.5f;            // each load takes this long
    bool failLoads = false;              // every load fails, as offline
    bool failShows = false;              // every show fails
    float videoSeconds = 8.0f;           // a rewarded video's length
    float interstitialSeconds = 3.0f;    // before an interstitial can be closed
    float endCardSeconds = 4.0f;         // a finished ad closes itself after this
    float closeEarlySeconds = -1.0f;     // >= 0: the ad is closed this long after it opened
    float lateRewardSeconds = -1.0f;     // >= 0: "rewarded" comes this long after "closed"

    static HouseAdSettings From(const Settings& settings);
};

// The popups an ad never covers unless a settings file names others: the
// consent prompt and the purchase popups of the boosters.
std::vector<std::string> DefaultProtectedPopups();

}  // namespace crumb
