/*
 * Reads the "ads" and "houseAds" sections into plain structs. The current value of each numeric or
 * boolean field is passed as the fallback, so the defaults live in the struct declarations alone.
 * The list of protected popups needs more care: it may be missing, malformed or partly wrong, and
 * the consent prompt is added to it in every case.
 */
#include "ads/AdsSettings.h"

#include "ads/AdConsent.h"
#include "engine/Log.h"
#include "model/Settings.h"

#include <algorithm>

namespace crumb {

std::vector<std::string> DefaultProtectedPopups() {
    return {std::string(AdConsent::kCloneName),
            "BeginBooster1Popup(Clone)",
            "BeginBooster2Popup(Clone)",
            "BeginBooster3Popup(Clone)",
            "SingleBoosterPopup(Clone)",
            "ColumnBoosterPopup(Clone)",
            "RowBoosterPopup(Clone)",
            "RainbowBoosterPopup(Clone)",
            "OvenBoosterPopup(Clone)"};
}

AdsSettings AdsSettings::From(const Settings& settings) {
    AdsSettings out;
    out.appKey = settings.GetString("ads", "appKey", "");
    out.rewardGraceSeconds = settings.GetFloat("ads", "rewardGraceSeconds", out.rewardGraceSeconds);
    out.retryFirstSeconds = settings.GetFloat("ads", "retryFirstSeconds", out.retryFirstSeconds);
    out.retryLongestSeconds = settings.GetFloat("ads", "retryLongestSeconds", out.retryLongestSeconds);
    // Optional: a file without the list keeps the defaults, without a warning.
    const nlohmann::json& list =
        settings.Has("ads", "protectedPopups") ? settings.GetJson("ads", "protectedPopups") : nlohmann::json();
    // A list in the file replaces the defaults, it does not extend them. An empty list leaves just
    // the consent prompt, and ["ShopPopup(Clone)", 5] gives ShopPopup(Clone), a warning for the 5,
    // and the consent prompt; a missing key gives all nine defaults.
    if (list.is_array()) {
        for (const nlohmann::json& name : list) {
            if (name.is_string()) {
                out.protectedPopups.push_back(name.get<std::string>());
            } else {
                Log().warn("{}: ads.protectedPopups holds a value that is not a popup name; it is skipped",
                           settings.Source());
            }
        }
    } else {
        // Null stands both for a missing key and for an explicit null in the file, so neither is
        // warned about.
        if (!list.is_null()) Log().warn("{}: ads.protectedPopups is not a list of popup names; the defaults hold", settings.Source());
        out.protectedPopups = DefaultProtectedPopups();
    }
    // The prompt that asks for consent is never covered, whatever the file says.
    if (std::find(out.protectedPopups.begin(), out.protectedPopups.end(), AdConsent::kCloneName) ==
        out.protectedPopups.end())
        out.protectedPopups.emplace_back(AdConsent::kCloneName);
    return out;
}

// The -1 defaults of closeEarlySeconds and lateRewardSeconds switch those behaviours off. Zero
// already switches them on, so a file that wants them off has to leave them out or give a negative
// number.
HouseAdSettings HouseAdSettings::From(const Settings& settings) {
    HouseAdSettings out;
    out.loadSeconds = settings.GetFloat("houseAds", "loadSeconds", out.loadSeconds);
    out.failLoads = settings.GetBool("houseAds", "failLoads", out.failLoads);
    out.failShows = settings.GetBool("houseAds", "failShows", out.failShows);
    out.videoSeconds = settings.GetFloat("houseAds", "videoSeconds", out.videoSeconds);
    out.interstitialSeconds = settings.GetFloat("houseAds", "interstitialSeconds", out.interstitialSeconds);
    out.endCardSeconds = settings.GetFloat("houseAds", "endCardSeconds", out.endCardSeconds);
    out.closeEarlySeconds = settings.GetFloat("houseAds", "closeEarlySeconds", out.closeEarlySeconds);
    out.lateRewardSeconds = settings.GetFloat("houseAds", "lateRewardSeconds", out.lateRewardSeconds);
    return out;
}

}  // namespace crumb
