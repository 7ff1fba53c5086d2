/*
 * Answers the game's service calls locally: each call is logged and, apart from the login's
 * questions, added to a list on the object, and nothing is sent or saved. The lists only grow
 * here, in the order of the calls, so a test can read back what happened.
 */
#include "app/StandInServices.h"

#include "engine/Log.h"

namespace crumb {

// The save flag is only noted; no total is kept, so two reports of one kind stay two entries.
void StandInMissions::AddProgress(int type, int amount, bool save) {
    Log().info("Stand-in missions: progress of kind {} by {}{}", type, amount, save ? ", saved" : "");
    asked.push_back({type, amount, save});
}

void StandInMissions::OnLevelFinished(const LevelResult& result) {
    Log().info("Stand-in missions: level {} {} with score {} and {} stars", result.level, result.won ? "won" : "lost",
               result.score, result.star);
    results.push_back(result);
}

void StandInTutorial::Show() {
    Log().info("Stand-in tutorial: show step {}", step);
    asked.emplace_back("Show");
}

void StandInTutorial::Hide() {
    Log().info("Stand-in tutorial: hide");
    asked.emplace_back("Hide");
}

void StandInTutorial::HideOnSwapBack() {
    Log().info("Stand-in tutorial: hide on swap back");
    asked.emplace_back("HideOnSwapBack");
}

void StandInTutorial::AttachToBoosterBar(int position) {
    Log().info("Stand-in tutorial: attach to booster button {}", position);
    asked.emplace_back("AttachToBoosterBar");
}

void StandInTutorial::ShowSecondStep(std::string_view prefab, std::string_view name) {
    Log().info("Stand-in tutorial: second step {} from {}", name, prefab);
    asked.emplace_back("ShowSecondStep");
    // The one tutorial call that also runs the base class's version. The class name in front is
    // needed: without it the method would call itself without end.
    Help::ShowSecondStep(prefab, name);
}

void StandInScoreServer::PostScoreStar(const std::string& fbID, int level, int score, int star) {
    Log().info("Stand-in score server: level {} score {} stars {} for player {}", level, score, star, fbID);
    posts.push_back({fbID, level, score, star});
}

// The id alone decides this, so setting or emptying userId logs a player in or out at once.
bool StandInLogin::IsLoggedIn() const {
    Log().info("Stand-in login: asked whether a player is logged in: {}", userId.empty() ? "no" : "yes");
    return !userId.empty();
}

std::string StandInLogin::UserId() const {
    Log().info("Stand-in login: asked for the player's id: \"{}\"", userId);
    return userId;
}

void StandInGameServices::ReportScore(const std::string& leaderboardId, long value) {
    Log().info("Stand-in game services: leaderboard {} gets {}", leaderboardId, value);
    reports.push_back({leaderboardId, value});
}

void StandInShare::ShareLink(const std::string& link, const std::string& title, const std::string& /*description*/,
                             std::function<void(const IShareResult&)> callback) {
    Log().info("Stand-in share: \"{}\" {} not shared: {}", title, link, kNotAvailable);
    links.push_back(link);
    // The answer comes before ShareLink returns, so the caller must be ready for it by then. It is
    // an error and not a cancel, and the link is listed although nothing was shared; an empty
    // callback is skipped.
    if (callback) callback(IShareResult{.cancelled = false, .error = kNotAvailable, .postId = {}});
}

}  // namespace crumb
