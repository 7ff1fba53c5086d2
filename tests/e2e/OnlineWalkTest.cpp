// The online features from the first screen, as a player meets them: the
// real game in an X window against a crumb_server started here on loopback,
// driven only by mouse clicks and drags, read through the automation file
// and the server's own answers.
#include "tests/e2e/BoardMoves.h"
#include "tests/e2e/GameWindow.h"

#include "ServerProcess.h"
#include "online/WWWServer.h"
#include "server/LevelRules.h"

#include <algorithm>
#include <optional>

namespace crumb::e2e {
namespace {

using crumb::testing::ServerProcess;

constexpr const char* kSalt = "OnlineWalkSaltOnlineWalkSalt012345678";
constexpr const char* kAda = "900000000000001";    // the first demo profile: the one a login takes
constexpr const char* kBruno = "900000000000002";  // Ada's friends
constexpr const char* kChiara = "900000000000003";

int StarScore(int level, int stars) {
    static const server::LevelRules rules = [] {
        std::string error;
        return server::LevelRules::FromDirectory(fs::path(CRUMB_SOURCE_DIR) / "assets" / "Levels", 100, error);
    }();
    const auto& s = rules.Stars(level);
    return stars == 1 ? s.oneStar : stars == 2 ? s.twoStars : s.threeStars;
}

const Json& Online(const Json& s) {
    static const Json none = Json::object();
    return s.contains("online") ? s["online"] : none;
}

class OnlineWalkTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        std::ofstream(scratch / "salt") << kSalt << "\n";
        server = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--data-dir", (scratch / "server").string(), "--salt-file", (scratch / "salt").string(),
            "--rate-per-address", "0", "--rate-per-player", "0", "--log-level", "warn", "--access-log", "off"});
        ASSERT_TRUE(server->Started()) << server->Output();
    }

    std::string Face(const std::string& query) { return server->Get("/face.php?" + query).body; }
    void Add(const std::string& id, int level, int score, int star) {
        const std::string hash = WWWServer::Md5Sum(id + std::to_string(level) + std::to_string(score) + kSalt);
        ASSERT_EQ(Face("act=add&fbID=" + id + "&level=" + std::to_string(level) + "&score=" + std::to_string(score) +
                       "&star=" + std::to_string(star) + "&hash=" + hash),
                  "ok");
    }

    // The shipped settings pointed at the test's server; links and desktop
    // notifications stay off.
    fs::path Settings() {
        const std::string root = "http://127.0.0.1:" + std::to_string(server->Port());
        return window->SettingsWith({{"server", {{"baseUrl", root + "/face.php?"}, {"salt", kSalt}, {"timeoutMs", 5000}}},
                                     {"moreGames", {{"feedUrl", root + "/moregames.xml"}}},
                                     {"desktop", {{"openLinks", false}}},
                                     {"push", {{"desktopNotifications", false}}}});
    }

    // Drags cookies until the level is won, pressing a tutorial's Next when
    // one shows; false when it could not be won in `moves` swaps.
    bool WinTheLevel(int moves = 30) {
        int made = 0;
        std::vector<Swap> refused;
        Json refusedOn;
        for (int attempt = 0; attempt < moves * 3 && made < moves; ++attempt) {
            const Json ready = window->WaitFor([](const Json& s) {
                return (Waiting(s) && s.value("popup", "").empty()) || s.value("popup", "") == "WinPopup(Clone)" ||
                       s.value("state", "") == "PRE_WIN_AUTO_PLAYING" || TutorialNext(s);
            }, 30.0);
            if (const Json* next = TutorialNext(ready)) {
                window->Click(ready, (*next)["path"].get<std::string>());
                Sleep(300);
                continue;
            }
            if (!Waiting(ready))
                return ready.value("state", "") == "PRE_WIN_AUTO_PLAYING" || ready.value("popup", "") == "WinPopup(Clone)";
            // Level 1's tutorial allows only its own first swap; a swap the
            // board refused is not tried again on the same cells.
            std::vector<Swap> swaps = Swaps(ready.at("cells"));
            if (ready.contains("tutorial") && made == 0) swaps.insert(swaps.begin(), Swap{0, 5, 1, 5});
            if (ready.at("cells") != refusedOn) refused.clear();
            const auto untried = std::find_if(swaps.begin(), swaps.end(), [&](const auto& sw) {
                return std::find(refused.begin(), refused.end(), sw) == refused.end();
            });
            if (untried == swaps.end()) return false;
            const auto swap = untried;
            const int before = ready["moves"].get<int>();
            window->DragCell(ready, swap->row, swap->column, swap->toRow, swap->toColumn);
            const Json after = window->WaitFor([&](const Json& s) { return s.value("moves", before) < before; }, 5.0);
            if (after.value("moves", before) < before) {
                ++made;
            } else {
                refused.push_back(*swap);
                refusedOn = ready.at("cells");
            }
        }
        return false;
    }

    // The Next button of a tutorial page, when one shows.
    static const Json* TutorialNext(const Json& s) {
        if (!s.contains("buttons")) return nullptr;
        for (const Json& b : s["buttons"]) {
            const std::string path = b.value("path", "");
            if (b.value("name", "") == "NextButton" && path.find("WinPopup") == std::string::npos &&
                b.value("reachable", false))
                return &b;
        }
        return nullptr;
    }

    static bool HasMarker(const Json& s, const std::string& id, int level) {
        for (const Json& m : Online(s).value("markers", Json::array()))
            if (m.value("id", "") == id && m.value("level", 0) == level) return true;
        return false;
    }
    static std::vector<std::string> Rows(const Json& s, int level) {
        std::vector<std::string> rows;
        const Json& board = Online(s).value("leaderboard", Json::object());
        if (board.value("level", 0) != level) return rows;
        for (const Json& row : board.value("rows", Json::array()))
            rows.push_back(row.value("name", "") + " " + row.value("score", ""));
        return rows;
    }

    std::unique_ptr<ServerProcess> server;
};

// Log in from the splash, see a friend on the map and the friends' scores in
// the level popup, win the level, find the score on the server and in the
// leaderboard, log out from the settings.
TEST_F(OnlineWalkTest, LogInPlayAndWinSeeFriendsAndTheLeaderboardThenLogOut) {
    // Bruno has won levels 1 and 2, so he stands at level 3; Chiara has level 1.
    const int brunoScore = StarScore(1, 1) + 40, chiaraScore = StarScore(1, 1) + 10;
    Add(kBruno, 1, brunoScore, 1);
    Add(kBruno, 2, StarScore(2, 1), 1);
    Add(kChiara, 1, chiaraScore, 1);

    window->Launch({"--settings", Settings().string()});
    Json state = window->ClickWhenShown("LoginButton");
    ASSERT_EQ(state.value("scene", ""), "Splash") << state.dump().substr(0, 400);

    // The login answers, the scores are exchanged behind the cover, the map opens.
    state = window->WaitFor([](const Json& s) { return s.value("scene", "") == "Map" && Online(s).value("loggedIn", false); }, 30.0);
    ASSERT_EQ(Online(state).value("userId", ""), kAda) << state.dump().substr(0, 800);
    window->ClickWhenShown("ConsentPopup(Clone)/DeclineButton");
    state = window->WaitFor([](const Json& s) { return HasMarker(s, kBruno, 3) && HasMarker(s, kChiara, 2); }, 30.0);
    EXPECT_TRUE(HasMarker(state, kBruno, 3)) << Online(state).dump();
    EXPECT_TRUE(HasMarker(state, kChiara, 2)) << Online(state).dump();
    // The first login's coins.
    EXPECT_EQ(state["progress"].value("coins", 0), 200);

    // Level 1's popup: the two friends ahead of Ada, who has no score yet.
    state = window->WaitFor([](const Json& s) { return s.value("popup", "x").empty(); });
    window->ClickWhenShown("ScrollView/Content/Levels/Level1");
    const std::vector<std::string> expected{"1. Bruno " + std::to_string(brunoScore),
                                            "2. Chiara " + std::to_string(chiaraScore), "3. Ada 0"};
    state = window->WaitFor([&](const Json& s) { return Rows(s, 1) == expected; }, 20.0);
    ASSERT_EQ(Rows(state, 1), expected) << Online(state).dump();

    window->ClickWhenShown("LevelPopup(Clone)/PlayButton");
    state = window->WaitFor([](const Json& s) { return s.value("scene", "") == "Play" && s.contains("level"); }, 30.0);
    ASSERT_EQ(state.value("level", 0), 1);
    ASSERT_TRUE(WinTheLevel());
    state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "WinPopup(Clone)"; }, 60.0);
    const int won = state.value("score", 0);
    ASSERT_GT(won, 0);

    // The server has the win, as the level's best.
    const std::string hash = WWWServer::Md5Sum(std::string("1") + kSalt);
    std::string mine;
    for (int i = 0; i < 100 && mine.empty(); ++i, Sleep(100))
        mine = Face(std::string("act=getMyScore&fbID=") + kAda + "&level=1&hash=" + hash);
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.substr(0, mine.find(',', mine.find(',') + 1)), std::string(kAda) + ",1");
    const int stored = std::stoi(mine.substr(mine.find(',', mine.find(',') + 1) + 1));
    EXPECT_EQ(stored, won);

    // Back on the map the next level's popup opens by itself: close it, open
    // level 1's, and Ada is in its leaderboard with her score.
    window->ClickWhenShown("WinPopup(Clone)/NextButton", 60.0);
    state = window->WaitFor([](const Json& s) { return s.value("scene", "") == "Map" && s.value("popup", "") == "LevelPopup(Clone)"; }, 30.0);
    window->ClickWhenShown("LevelPopup(Clone)/CloseButton");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "x").empty(); });
    window->ClickWhenShown("ScrollView/Content/Levels/Level1");
    const std::string adaRow = "Ada " + std::to_string(won);
    state = window->WaitFor([&](const Json& s) {
        const auto rows = Rows(s, 1);
        return std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.ends_with(adaRow); });
    }, 20.0);
    const auto rows = Rows(state, 1);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& r) { return r.ends_with(adaRow); }))
        << Online(state).dump();
    window->ClickWhenShown("LevelPopup(Clone)/CloseButton");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "x").empty(); });

    // Log out in the settings: the button says so, and nobody is logged in.
    window->ClickWhenShown("BottomBar/SettingsButton");
    window->ClickWhenShown("SettingPopup(Clone)/LogInOutButton");
    state = window->WaitFor([](const Json& s) { return !Online(s).value("loggedIn", true); }, 20.0);
    EXPECT_FALSE(Online(state).value("loggedIn", true));
    EXPECT_EQ(Online(state).value("userId", "x"), "");
    EXPECT_TRUE(Online(state).value("markers", Json::array()).empty());
}

}  // namespace
}  // namespace crumb::e2e
