#pragma once

#include "online/GooglePlayServiceManager.h"

#include <functional>
#include <string>

namespace crumb {

class RateController;
class Scene;

// The online features' popups, opened over whatever scene is up.
inline constexpr const char* kQuestionPopup = "QuestionPopup";
inline constexpr const char* kRatePopup = "RatePopup";
inline constexpr const char* kLeaderboardScreen = "GameServicesLeaderboard";
inline constexpr const char* kAchievementsScreen = "GameServicesAchievements";

// A yes-or-no question. `answer` runs exactly once: yes, no, the close button
// (no), or the popup going with its scene (no).
void AskInPopup(Scene& scene, const std::string& question, const std::string& yes, const std::string& no,
                std::function<void(bool)> answer);

// The rating prompt; its buttons are the controller's.
void OpenRatePopup(Scene& scene, RateController& rate, int coins);

// The game services' leaderboard or achievements screen: what was reported
// on this device.
void OpenGameServicesScreen(Scene& scene, GooglePlayServiceManager& services, GooglePlayServiceManager::Screen screen);

}  // namespace crumb
