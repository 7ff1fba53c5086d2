#pragma once

#include "board/BoardServices.h"
#include "model/UISocial.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace crumb {

class MissionReports;
class Preferences;
class Settings;

// The game services of our own: a sign-in, the high-level leaderboard the
// game reports to after a won level, and the leaderboard and achievements
// screens. The platform's services cannot run here, so the sign-in is a
// local one and the reports are kept on the device (a small file in the data
// directory); the screens list them.
class GooglePlayServiceManager final : public GameServices, public UIGameServices {
public:
    struct Config {
        bool authOnStart = true;
        bool failSignIn = false;  // for trying the game without the services
        std::string leaderboardId;
        std::filesystem::path reportsFile;  // empty: reports are kept in memory only
    };
    // gameServices.leaderboardId and gameServices.failSignIn; the reports in
    // "gameservices.json" of the data directory.
    static Config FromSettings(const Settings& settings);

    struct Report {
        std::string leaderboardId;
        long value = 0;
        std::int64_t unixSeconds = 0;
    };
    enum class Screen { Leaderboard, Achievements };

    // The last one created.
    static GooglePlayServiceManager* Instance;

    GooglePlayServiceManager(Preferences& prefs, Config config, MissionReports* missions = nullptr);
    ~GooglePlayServiceManager() override;

    // Signs in when the player has started a level before.
    void Start();
    void SignIn(std::function<void(bool)> done);
    bool isAuth() const { return isAuth_; }

    void ReportScore(const std::string& leaderboardId, long value) override;
    // `callback` runs only when the report was taken.
    void ReportScore(const std::string& leaderboardId, long value, std::function<void()> callback);
    void ShowLeaderBoard();
    // The leaderboard button of a popup: a step of the leaderboard mission,
    // then the screen.
    void ShowLeaderboard() override;
    void ShowAchievement();

    // Every report taken, oldest first, and the best value of a leaderboard.
    const std::vector<Report>& Reports() const { return reports_; }
    long Best(const std::string& leaderboardId) const;
    const std::string& LeaderboardId() const { return config_.leaderboardId; }

    // The achievements: reaching these levels of the high-level leaderboard.
    struct Achievement {
        std::string title;
        int level = 0;
        bool unlocked = false;
    };
    std::vector<Achievement> Achievements() const;

    // Shows a screen (the app opens its popup); none: nothing shows.
    std::function<void(Screen)> showScreen;

private:
    void Load();
    void Save() const;
    void Show(Screen screen);

    Preferences& prefs_;
    Config config_;
    MissionReports* missions_;
    bool isAuth_ = false;
    std::vector<Report> reports_;
};

}  // namespace crumb
