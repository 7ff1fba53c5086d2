/*
 * Plays the part of the game services on the device: score reports go into a list, oldest first,
 * that is loaded at construction and written back after each report, and bests and achievements
 * are worked out from it on demand. Sign-in is decided by a setting and answered before SignIn
 * returns. Reports and screens both pass through it when the player is not yet signed in, and the
 * screens themselves are left to the showScreen hook.
 */
#include "online/GooglePlayServiceManager.h"

#include "engine/DataDirectory.h"
#include "engine/DataDirectoryFileSystem.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "model/MissionKinds.h"
#include "model/Settings.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace crumb {
namespace {

constexpr std::size_t kMostReports = 200;  // the oldest go first
constexpr int kAchievementLevels[] = {5, 10, 20, 30, 50, 75, 100};

std::int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

GooglePlayServiceManager* GooglePlayServiceManager::Instance = nullptr;

GooglePlayServiceManager::Config GooglePlayServiceManager::FromSettings(const Settings& settings) {
    Config config;
    config.leaderboardId = settings.GetString("gameServices", "leaderboardId", "");
    config.failSignIn = settings.GetBool("gameServices", "failSignIn", false);
    // Without a data directory or a usable file the path stays empty; Load and Save then do
    // nothing and the reports last only as long as this object.
    if (!DataDirectory::Path().empty())
        if (const auto file = DataDirectory::File("gameservices.json")) config.reportsFile = *file;
    return config;
}

GooglePlayServiceManager::GooglePlayServiceManager(Preferences& prefs, Config config, MissionReports* missions)
    : prefs_(prefs), config_(std::move(config)), missions_(missions) {
    // The newest manager takes over Instance, and the destructor clears it only if it is still the
    // registered one.
    Instance = this;
    Load();
}

GooglePlayServiceManager::~GooglePlayServiceManager() {
    if (Instance == this) Instance = nullptr;
}

void GooglePlayServiceManager::Start() {
    Log().info("GooglePlayServiceManager start");
    // A player who has never started a level is not signed in by itself.
    if (ReadIntPreference(prefs_, pref::firstTimePlay) > 0 && config_.authOnStart)
        SignIn([this](bool ok) {
            Log().info("GooglePlayServiceManager authen success:{}", ok ? "True" : "False");
            isAuth_ = ok;
        });
}

// Does not touch isAuth_: Start and ReportScore record the answer themselves, while the screen
// calls use it for that one opening.
void GooglePlayServiceManager::SignIn(std::function<void(bool)> done) {
    const bool ok = !config_.failSignIn;
    Log().info("Game services (our own): sign-in {}", ok ? "as the local player" : "refused by the settings");
    if (done) done(ok);
}

void GooglePlayServiceManager::ReportScore(const std::string& leaderboardId, long value) {
    ReportScore(leaderboardId, value, {});
}

void GooglePlayServiceManager::ReportScore(const std::string& leaderboardId, long value, std::function<void()> callback) {
    if (leaderboardId.empty() || value < 0) {
        Log().warn("Game services: a report without a leaderboard or with a negative value is dropped");
        // The callback runs only for a report that was taken; every path that drops one returns
        // without calling it.
        return;
    }
    // Shared by the signed-in path and the one that signs in first. It holds copies of its
    // arguments, so it does not depend on the caller's strings.
    const auto take = [this, leaderboardId, value, callback = std::move(callback)] {
        reports_.push_back({leaderboardId, value, NowSeconds()});
        // One report is added at a time, so removing one is enough: the 201st pushes out the
        // oldest.
        if (reports_.size() > kMostReports) reports_.erase(reports_.begin());
        Save();
        Log().info("Game services: leaderboard {} gets {}", leaderboardId, value);
        if (callback) callback();
    };
    if (isAuth_) {
        take();
        return;
    }
    // The services take reports only from a signed-in player; one who has
    // played a level is signed in quietly now.
    if (ReadIntPreference(prefs_, pref::firstTimePlay) <= 0) {
        Log().info("Game services: not signed in, the report of {} is dropped", value);
        return;
    }
    SignIn([this, take](bool ok) {
        isAuth_ = ok;
        if (ok) take();
        else Log().info("Game services: sign-in failed, the report is dropped");
    });
}

long GooglePlayServiceManager::Best(const std::string& leaderboardId) const {
    // Starting at 0 makes a leaderboard without reports read as 0.
    long best = 0;
    for (const Report& r : reports_)
        if (r.leaderboardId == leaderboardId) best = std::max(best, r.value);
    return best;
}

std::vector<GooglePlayServiceManager::Achievement> GooglePlayServiceManager::Achievements() const {
    // The values on the configured leaderboard are read as levels: a best of 20 completes 5, 10
    // and 20 and leaves 30 open.
    const long best = Best(config_.leaderboardId);
    std::vector<Achievement> list;
    for (int level : kAchievementLevels)
        list.push_back({"Reach level " + std::to_string(level), level, best >= level});
    return list;
}

void GooglePlayServiceManager::Show(Screen screen) {
    if (showScreen) showScreen(screen);
}

void GooglePlayServiceManager::ShowLeaderBoard() {
    Log().info("GooglePlayServiceManager ShowLeaderBoard");
    if (isAuth_) {
        Log().info("GooglePlayServiceManager ShowLeaderBoard UI");
        Show(Screen::Leaderboard);
        return;
    }
    Log().info("GooglePlayServiceManager ShowLeaderBoard Authen Fail");
    SignIn([this](bool ok) {
        if (ok) Show(Screen::Leaderboard);
    });
}

void GooglePlayServiceManager::ShowLeaderboard() {
    // The mission step counts the request itself, before sign-in is known, so a refused sign-in
    // does not take it back. ShowLeaderBoard, spelled with a capital B, opens the same screen
    // without counting.
    if (missions_) missions_->AddProgress(MISSION_TYPE::LEADERBOARD, 1);
    ShowLeaderBoard();
}

void GooglePlayServiceManager::ShowAchievement() {
    if (isAuth_) {
        Show(Screen::Achievements);
        return;
    }
    SignIn([this](bool ok) {
        if (ok) Show(Screen::Achievements);
        else Log().error("Sign in fail");
    });
}

void GooglePlayServiceManager::Load() {
    if (config_.reportsFile.empty()) return;
    std::ifstream in(config_.reportsFile, std::ios::binary);
    // A file that cannot be opened, as on a first start, means an empty list and no warning.
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    const auto doc = ReadJson(text.str(), error);
    if (!doc || !doc->is_object() || !doc->contains("reports") || !(*doc)["reports"].is_array()) {
        Log().warn("Game services: {} is not understood ({}); the reports start afresh", config_.reportsFile.string(), error);
        return;
    }
    for (const auto& r : (*doc)["reports"]) {
        // The null defaults make a missing field fail the type test like a wrong one, so a bad
        // record is skipped by itself and the rest still load.
        if (!r.is_object() || !r.value("leaderboard", nlohmann::json()).is_string() ||
            !r.value("value", nlohmann::json()).is_number_integer())
            continue;
        // The time is optional: a missing or non-integer one becomes 0 and the report is kept.
        reports_.push_back({r["leaderboard"].get<std::string>(), r["value"].get<long>(),
                            r.value("time", nlohmann::json(0)).is_number_integer() ? r.value("time", std::int64_t{0}) : 0});
        if (reports_.size() == kMostReports) break;
    }
}

void GooglePlayServiceManager::Save() const {
    if (config_.reportsFile.empty()) return;
    nlohmann::json list = nlohmann::json::array();
    for (const Report& r : reports_) list.push_back({{"leaderboard", r.leaderboardId}, {"value", r.value}, {"time", r.unixSeconds}});
    const std::string text = nlohmann::json{{"reports", list}}.dump(1) + "\n";
    // The whole list is written each time and replaces the file in one step, so an interrupted
    // save does not leave half a document for Load.
    if (!ReplaceFileAtomically(FileSystem::Real(), config_.reportsFile, text))
        Log().error("Game services: the reports could not be saved");
}

}  // namespace crumb
