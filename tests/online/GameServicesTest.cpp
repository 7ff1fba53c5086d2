// Game services of our own, push, and the more-games feed from a real server.
#include "online/GooglePlayServiceManager.h"
#include "online/LinkOpener.h"
#include "online/Moregame.h"
#include "online/OneSignalService.h"

#include "ServerProcess.h"
#include "engine/HttpClient.h"
#include "engine/Preferences.h"
#include "model/MissionKinds.h"
#include "progress/PreferenceKeys.h"

#include <gmock/gmock.h>

#include <fstream>
#include <thread>

namespace crumb {
namespace {

using testing::ServerProcess;
using testing::TempDir;
using Screen = GooglePlayServiceManager::Screen;

// Runs the game services against a temporary reports file, the push service against a clock moved
// by hand, and the more-games list against a server that is given a feed written by the test.
// Missions and Opener only record what they are told, so the tests can compare the exact missions
// counted and links opened. The more-games tests pump their requests through Load until none is in
// flight, while the other two need no network loop. The recorders belong to the fixture or the
// test, so their entries add up over several steps.
struct Missions final : MissionReports {
    void AddProgress(MISSION_TYPE type, int amount) override { counted.emplace_back(type, amount); }
    std::vector<std::pair<MISSION_TYPE, int>> counted;
};

TEST(GooglePlayServiceManager, SignsInOnlyAPlayerWhoHasPlayedAndKeepsItsReports) {
    TempDir dir;
    Preferences prefs;
    Missions missions;
    GooglePlayServiceManager::Config config{true, false, "CgkIlocal000000001", dir.Path() / "gameservices.json"};
    {
        // This manager lives in a scope of its own, so it is gone before the next one is built on
        // the same path, and what the next one knows must come from the file.
        GooglePlayServiceManager services(prefs, config, &missions);
        services.Start();
        EXPECT_FALSE(services.isAuth());
        services.ReportScore(config.leaderboardId, 3);  // nobody signed in: dropped
        EXPECT_TRUE(services.Reports().empty());

        // Start is not called again after this: the next report is enough to sign the player in.
        prefs.SetInt(pref::firstTimePlay, 1);
        int taken = 0;
        services.ReportScore(config.leaderboardId, 4, [&] { ++taken; });
        services.ReportScore(config.leaderboardId, 7, [&] { ++taken; });
        EXPECT_EQ(taken, 2);
        EXPECT_TRUE(services.isAuth());

        std::vector<Screen> shown;
        services.showScreen = [&](Screen screen) { shown.push_back(screen); };
        services.ShowLeaderboard();
        services.ShowAchievement();
        EXPECT_EQ(shown, (std::vector<Screen>{Screen::Leaderboard, Screen::Achievements}));
        // Opening the leaderboard counts for a mission, opening the achievements does not.
        EXPECT_EQ(missions.counted, (std::vector<std::pair<MISSION_TYPE, int>>{{MISSION_TYPE::LEADERBOARD, 1}}));
    }
    // The next run reads them back, and the achievements follow the best.
    GooglePlayServiceManager again(prefs, config);
    // Two reports, 4 and 7, because the 3 sent before sign-in was never kept.
    ASSERT_EQ(again.Reports().size(), 2u);
    EXPECT_EQ(again.Best(config.leaderboardId), 7);
    const auto achievements = again.Achievements();
    // The best of 7 has passed the mark at 5 but not the one at 10.
    EXPECT_TRUE(achievements[0].unlocked);   // level 5
    EXPECT_FALSE(achievements[1].unlocked);  // level 10

    // A refused sign-in shows no screen.
    GooglePlayServiceManager refused(prefs, {true, true, config.leaderboardId, {}});
    std::vector<Screen> shown;
    refused.showScreen = [&](Screen screen) { shown.push_back(screen); };
    // The preferences still say that the player has played, so it is the second flag of the
    // configuration that keeps the screens shut. ShowLeaderBoard is a separate method from the
    // ShowLeaderboard used above, and both have to respect the sign-in.
    refused.ShowLeaderBoard();
    refused.ShowAchievement();
    EXPECT_TRUE(shown.empty());
}

TEST(OneSignalService, FullLivesAreToldOnlyWhileTheGameIsAway) {
    OneSignalService::Clock::time_point now{};
    OneSignalService push({"local-push-app-id", /*desktopNotifications=*/false}, [&] { return now; });
    push.Start();
    // Ninety seconds until the lives are full: at 89 nothing is due, and two seconds later, at 91,
    // the notice is.
    push.OnBackground(true, 90.0);
    now += std::chrono::seconds(89);
    push.Update();
    EXPECT_TRUE(push.sent.empty());
    now += std::chrono::seconds(2);
    push.Update();
    // A second update after the notice must not send it again.
    push.Update();
    ASSERT_EQ(push.sent.size(), 1u);
    EXPECT_FALSE(push.sent[0].onDesktop);

    // Back before they are full, or full already: nothing.
    push.OnBackground(true, 30.0);
    // Coming back withdraws the notice planned one line earlier, and the negative time plans none.
    // An hour is far beyond the 30 seconds, so a notice left over would certainly show.
    push.OnBackground(false, 30.0);
    push.OnBackground(true, -1.0);
    now += std::chrono::hours(1);
    push.Update();
    EXPECT_EQ(push.sent.size(), 1u);
}

class Opener final : public LinkOpener {
public:
    // Reports success without starting a browser, so the caller carries on as after a real
    // opening.
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

class MoregameTest : public ::testing::Test {
protected:
    // Can be called again within a test: the server and feed_ are replaced, so the list starts
    // empty, while opener_ and missions_ keep their earlier entries.
    void Serve(const std::string& feed) {
        // Written through a temporary stream, which closes the file before the server is started
        // on it.
        std::ofstream(dir_.Path() / "feed.xml") << feed;
        std::ofstream(dir_.Path() / "salt") << "MoregameTestSalt\n";
        server_ = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--data-dir", (dir_.Path() / "db").string(), "--salt-file", (dir_.Path() / "salt").string(),
            "--more-games", (dir_.Path() / "feed.xml").string(), "--rate-per-address", "0", "--log-level", "warn",
            "--access-log", "off"});
        ASSERT_TRUE(server_->Started()) << server_->Output();
        Moregame::Config config{"http://127.0.0.1:" + std::to_string(server_->Port()) + "/moregames.xml",
                                "com.crumbellia.game", std::chrono::seconds(5)};
        feed_ = std::make_unique<Moregame>(http_, config, &opener_, &missions_);
    }
    void Load() {
        feed_->LoadXMLData();
        // Waits for the feed and for the icon request that can follow it, for 5000 passes of at
        // least a millisecond each.
        for (int i = 0; i < 5000 && feed_->InFlight() > 0; ++i) {
            http_.Poll();
            feed_->Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    TempDir dir_;
    std::unique_ptr<ServerProcess> server_;
    HttpClient http_{[] {
        HttpSettings s;
        s.useSystemProxy = false;
        return s;
    }()};
    Opener opener_;
    Missions missions_;
    std::unique_ptr<Moregame> feed_;
};

TEST_F(MoregameTest, EachLoadReplacesTheListAndTheOtherGameIsChosen) {
    // The first app is this game itself, by the package name in the configuration, so only the
    // second may be chosen. Its {public-url} has to become the test server's address before the
    // icon can be fetched.
    Serve("<moregames><app><link>https://s/com.crumbellia.game</link><icon>https://s/1.png</icon></app>"
          "<app><link>https://s/com.crumbellia.marbles</link><icon>{public-url}/moregames/icon/2.png</icon></app>"
          "</moregames>");
    Load();
    Load();
    // Two apps after two loads; a list that was added to would hold four.
    EXPECT_EQ(feed_->linkApp.size(), 2u);
    ASSERT_TRUE(feed_->HasGame());
    EXPECT_EQ(feed_->linkMoreGame, "https://s/com.crumbellia.marbles");
    EXPECT_FALSE(feed_->IconTexture().empty());  // the server's generated icon, from this machine
    feed_->onlcick();
    EXPECT_EQ(opener_.opened, std::vector<std::string>{"https://s/com.crumbellia.marbles"});
    EXPECT_EQ(missions_.counted, (std::vector<std::pair<MISSION_TYPE, int>>{{MISSION_TYPE::MORE_GAME, 1}}));
}

TEST_F(MoregameTest, AnEmptyFeedShowsNothingAndAPlainHttpLinkNeverOpens) {
    Serve("<moregames></moregames>");
    Load();
    EXPECT_FALSE(feed_->HasGame());
    feed_->onlcick();
    EXPECT_TRUE(opener_.opened.empty());

    Serve("<moregames><app><link>http://s/other</link><icon>http://elsewhere.example/1.png</icon></app></moregames>");
    Load();
    // The entry still counts as a game: a plain http link is refused when it is clicked, not when
    // the feed is read.
    ASSERT_TRUE(feed_->HasGame());
    EXPECT_TRUE(feed_->IconTexture().empty());  // an icon from another machine over http is not fetched
    feed_->onlcick();
    EXPECT_TRUE(opener_.opened.empty());
    // Both clicks count for the mission although neither opened anything, the first for want of a
    // game and the second because of its link.
    EXPECT_EQ(missions_.counted.size(), 2u);
}

}  // namespace
}  // namespace crumb
