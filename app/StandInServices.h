#pragma once

#include "board/BoardServices.h"
#include "model/UIServices.h"

#include <string>
#include <vector>

// Stand-ins for the services this machine cannot have (the social network,
// the game services) and for the features not built yet (daily missions, the
// tutorial, the score server client). Each logs at info what it was asked,
// every line starting "Stand-in", so a log shows each call a real service
// would have had; each also keeps what it was asked, for tests.

namespace crumb {

// Counts what the board reports and hears of every finished level.
class StandInMissions final : public BoardMissions, public LevelResults {
public:
    struct Asked {
        int type = 0;
        int amount = 0;
        bool save = false;
    };
    void AddProgress(int type, int amount, bool save) override;
    void OnLevelFinished(const LevelResult& result) override;
    std::vector<Asked> asked;
    std::vector<LevelResult> results;
};

// No lesson is ever pending, so the board plays every level freely.
class StandInTutorial final : public Help {
public:
    void Show() override;
    void Hide() override;
    void HideOnSwapBack() override;
    void AttachToBoosterBar(int position) override;
    void ShowSecondStep(std::string_view prefab, std::string_view name) override;
    std::vector<std::string> asked;
};

class StandInScoreServer final : public ScoreServer {
public:
    struct Post {
        std::string fbID;
        int level = 0;
        int score = 0;
        int star = 0;
    };
    void PostScoreStar(const std::string& fbID, int level, int score, int star) override;
    std::vector<Post> posts;
};

// Logged in as `userId` when it is not empty; nobody is by default.
class StandInLogin final : public SocialLogin {
public:
    std::string userId;
    bool IsLoggedIn() const override;
    std::string UserId() const override;
};

class StandInGameServices final : public GameServices {
public:
    struct Report {
        std::string leaderboardId;
        long value = 0;
    };
    void ReportScore(const std::string& leaderboardId, long value) override;
    std::vector<Report> reports;
};

// Without the social network nothing can be shared: the dialog answers with
// an error at once, so the caller neither waits nor counts a share.
class StandInShare final : public UIShareDialog {
public:
    static constexpr const char* kNotAvailable = "Sharing is not available on this device";
    void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                   std::function<void(const IShareResult&)> callback) override;
    std::vector<std::string> links;
};

}  // namespace crumb
