#pragma once

#include "engine/Component.h"
#include "progress/PreferenceKeys.h"

#include <functional>
#include <string_view>

namespace crumb {

class Preferences;
class ResourceCatalogue;

// Whether the player lets the ad network personalise their ads: asked once,
// kept in the preferences ("ads_consent": 1 yes, 0 no; missing: not asked).
class AdConsent {
public:
    static constexpr std::string_view kPreferenceKey = pref::ads_consent;
    static constexpr const char* kPopupPath = "Prefabs/Ads/ConsentPopup";
    static constexpr const char* kCloneName = "ConsentPopup(Clone)";

    enum class Answer { NotAsked, Granted, Declined };

    static Answer Read(const Preferences& store);
    static void Write(Preferences& store, bool granted);

    // The prompt's template, registered once per catalogue.
    static void RegisterPopup(ResourceCatalogue& resources);
};

// The prompt: two buttons, each closes it and reports the answer.
class UIAdConsentPopup : public Component {
public:
    std::function<void(bool granted)> answered;

    void Answer(bool granted);

private:
    bool done_ = false;
};

}  // namespace crumb
