// The online features from the first screen, as a player meets them: the
// real game in an X window against a crumb_server started here on loopback,
// driven only by mouse clicks and drags, read through the automation file
// and the server's own answers.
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

XServer* gServer = nullptr;

int StarScore(int level, int stars) {
    static const server::LevelRules rules = [] {
        std::string error;
        return server::LevelRules::FromDirectory(fs::path(CRUMB_SOURCE_DIR) / "assets" / "Levels", 100, error);
    }();
    const auto& s = rules.Stars(level);
    return stars == 1 ? s.oneStar : stars == 2 ? s.twoStars : s.threeStars;
}

int ColourOf(int item) { return item >= 3 && item <= 26 ? (item - 3) / 4 + 1 : 0; }

// Every swap of two neighbours that lines three of a colour up, in board order.
std::vector<std::array<int, 4>> Swaps(const Json& cells) {
    std::vector<std::vector<int>> c;
    for (const Json& row : cells) {
        c.emplace_back();
        for (const Json& cell : row) c.back().push_back(ColourOf(cell.get<int>()));
    }
    const int rows = static_cast<int>(c.size()), columns = rows ? static_cast<int>(c[0].size()) : 0;
    const auto at = [&](int r, int k) {
        return r >= 0 && k >= 0 && r < rows && k < columns ? c[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] : 0;
    };
    const auto lines = [&](int r, int k) {
        const int colour = at(r, k);
        if (!colour) return false;
        int across = 1, down = 1;
        for (int x = k - 1; at(r, x) == colour; --x) ++across;
        for (int x = k + 1; at(r, x) == colour; ++x) ++across;
        for (int y = r - 1; at(y, k) == colour; --y) ++down;
        for (int y = r + 1; at(y, k) == colour; ++y) ++down;
        return across >= 3 || down >= 3;
    };
    std::vector<std::array<int, 4>> found;
    for (int r = 0; r < rows; ++r)
        for (int k = 0; k < columns; ++k)
            for (const auto& [dr, dk] : {std::pair{0, 1}, std::pair{1, 0}}) {
                const int r2 = r + dr, k2 = k + dk;
                if (!at(r, k) || !at(r2, k2) || at(r, k) == at(r2, k2)) continue;
                std::swap(c[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)],
                          c[static_cast<std::size_t>(r2)][static_cast<std::size_t>(k2)]);
                const bool made = lines(r, k) || lines(r2, k2);
                std::swap(c[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)],
                          c[static_cast<std::size_t>(r2)][static_cast<std::size_t>(k2)]);
                if (made) found.push_back({r, k, r2, k2});
            }
    return found;
}

bool Waiting(const Json& s) { return s.value("state", "") == "WAITING_USER_SWAP" && !s.value("locked", true); }
const Json& Online(const Json& s) {
    static const Json none = Json::object();
    return s.contains("online") ? s["online"] : none;
}

class OnlineWalkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Have("Xvfb") || !Have("xdotool")) return;
        static XServer x;
        if (x.Start(fs::path(::testing::TempDir()) / "crumbellia_online_xvfb.log")) gServer = &x;
    }

    void SetUp() override {
        if (!gServer) GTEST_SKIP() << "Xvfb and xdotool are needed";
        scratch = fs::path(::testing::TempDir()) / "crumbellia_online_walk" / std::to_string(::getpid());  // one per run: others may play at once
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        std::ofstream(scratch / "salt") << kSalt << "\n";
        server = std::make_unique<ServerProcess>(std::vector<std::string>{
            "--data-dir", (scratch / "server").string(), "--salt-file", (scratch / "salt").string(),
            "--rate-per-address", "0", "--rate-per-player", "0", "--log-level", "warn", "--access-log", "off"});
        ASSERT_TRUE(server->Started()) << server->Output();
        window = std::make_unique<GameWindow>(gServer->display(), scratch);
    }

    void TearDown() override {
        if (window) window->process().Stop();
        if (!HasFailure()) fs::remove_all(scratch);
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
        std::ifstream in(fs::path(CRUMB_SOURCE_DIR) / "assets" / "settings.json");
        Json settings = Json::parse(in, nullptr, true, true);
        const std::string root = "http://127.0.0.1:" + std::to_string(server->Port());
        settings["server"]["baseUrl"] = root + "/face.php?";
        settings["server"]["salt"] = kSalt;
        settings["server"]["timeoutMs"] = 5000;
        settings["moreGames"]["feedUrl"] = root + "/moregames.xml";
        settings["desktop"]["openLinks"] = false;
        settings["push"]["desktopNotifications"] = false;
        const fs::path file = scratch / "settings.json";
        std::ofstream(file) << settings.dump(2);
        return file;
    }

    // Drags cookies until the level is won, pressing a tutorial's Next when
    // one shows; false when it could not be won in `moves` swaps.
    bool WinTheLevel(int moves = 30) {
        int made = 0;
        std::vector<std::array<int, 4>> refused;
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
            std::vector<std::array<int, 4>> swaps = Swaps(ready.at("cells"));
            if (ready.contains("tutorial") && made == 0) swaps.insert(swaps.begin(), {0, 5, 1, 5});
            if (ready.at("cells") != refusedOn) refused.clear();
            const auto untried = std::find_if(swaps.begin(), swaps.end(), [&](const auto& sw) {
                return std::find(refused.begin(), refused.end(), sw) == refused.end();
            });
            if (untried == swaps.end()) return false;
            const auto swap = untried;
            const Json& g = ready.at("geometry");
            const double x0 = g.at("cell0")[0].get<double>(), y0 = g.at("cell0")[1].get<double>();
            const double step = g.at("cellStep").get<double>();
            const int before = ready["moves"].get<int>();
            window->Drag(ready, x0 + (*swap)[1] * step, y0 + (*swap)[0] * step, x0 + (*swap)[3] * step,
                         y0 + (*swap)[2] * step);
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

    fs::path scratch;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<GameWindow> window;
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
