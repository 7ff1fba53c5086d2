// The real game binary in a real X window (Xvfb, started here), played with
// the mouse through xdotool: real X events reach the window, the game turns
// them into touches, and the automation file tells what the game made of them.
#include "tests/e2e/WindowGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

using e2e::Child;
using e2e::Have;
using e2e::XServer;

XServer* gServer = nullptr;

// Cell (row, column) is drawn at cell0 + (column, row) x cellStep, in screen
// pixels; the window may have other pixel units (high DPI), so scale.
struct Geometry {
    double x0 = 0, y0 = 0, step = 0;
    int screenW = 1, screenH = 1;
};

class PlaySceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!Have("Xvfb") || !Have("xdotool")) return;
        static XServer server;
        const fs::path log = fs::path(::testing::TempDir()) / "crumbellia_xvfb.log";
        if (server.Start(log)) gServer = &server;
    }

    void SetUp() override {
        if (!gServer) GTEST_SKIP() << "Xvfb and xdotool are needed";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder of this process's own: the game holds its data directory
        // for itself, and other checkouts on the machine run these tests too.
        scratch = fs::path(::testing::TempDir()) /
                  (std::string("crumbellia_play_") + test->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }

    void TearDown() override {
        game.Stop();
        if (!HasFailure()) fs::remove_all(scratch);  // a failed test's files stay to look at
    }

    // The level 1 document with other moves and another first target.
    fs::path LevelOneWith(int moves, const std::string& target) {
        std::ifstream in(fs::path(CRUMB_SOURCE_DIR) / "assets" / "Levels" / "1.json");
        Json level = Json::parse(in);
        level["properties"]["moves"] = moves;
        level["properties"]["target_1"] = target;
        const fs::path file = scratch / "level.json";
        std::ofstream(file) << level.dump();
        return file;
    }

    void Launch(const std::vector<std::string>& extra) {
        std::vector<std::string> argv{CRUMBELLIA_BINARY, "--seed", "3", "--data-dir", (scratch / "data").string(),
                                      "--automation", Automation().string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(game.Start(argv,
                               {"DISPLAY=" + gServer->display(), "SDL_AUDIODRIVER=dummy",
                                "XDG_STATE_HOME=" + (scratch / "state").string(),
                                // X and GL libraries keep allocations past exit.
                                "ASAN_OPTIONS=detect_leaks=0"},
                               scratch / "game.log"));
    }

    fs::path Automation() const { return scratch / "automation.jsonl"; }

    // The latest state line that satisfies `wanted`, waiting for it up to
    // `seconds` of wall time; the last line seen when none does.
    Json WaitFor(const std::function<bool(const Json&)>& wanted, double seconds = 20.0) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        Json last;
        while (Clock::now() < deadline && game.Running()) {
            std::ifstream in(Automation());
            std::string line;
            while (std::getline(in, line)) {
                if (line.empty() || line.back() != '}') continue;
                Json state = Json::parse(line, nullptr, false);
                if (state.is_discarded()) continue;
                last = state;
                if (wanted(state)) return state;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return last;
    }

    static bool Waiting(const Json& s) { return s.value("state", "") == "WAITING_USER_SWAP" && !s.value("locked", true); }

    std::string WindowId() {
        const std::string command = "DISPLAY=" + gServer->display() + " xdotool search --sync --name Crumbellia";
        std::string id;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[64] = {};
            if (std::fgets(buffer, sizeof buffer, pipe)) id = buffer;
            pclose(pipe);
        }
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        return id;
    }

    std::pair<int, int> WindowSize(const std::string& window) {
        const std::string command = "DISPLAY=" + gServer->display() + " xdotool getwindowgeometry --shell " + window;
        int width = 0, height = 0;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[128];
            while (std::fgets(buffer, sizeof buffer, pipe)) {
                std::sscanf(buffer, "WIDTH=%d", &width);
                std::sscanf(buffer, "HEIGHT=%d", &height);
            }
            pclose(pipe);
        }
        return {width, height};
    }

    // Presses on one cell, moves in two steps onto another and releases:
    // real pointer events, as a player's hand makes them.
    void DragCell(const Json& state, int fromRow, int fromColumn, int toRow, int toColumn) {
        const Json& g = state.at("geometry");
        const std::string window = WindowId();
        ASSERT_FALSE(window.empty());
        const auto [width, height] = WindowSize(window);
        const double sx = static_cast<double>(width) / g.at("screen")[0].get<double>();
        const double sy = static_cast<double>(height) / g.at("screen")[1].get<double>();
        auto at = [&](double row, double column) {
            const double x = (g.at("cell0")[0].get<double>() + column * g.at("cellStep").get<double>()) * sx;
            const double y = (g.at("cell0")[1].get<double>() + row * g.at("cellStep").get<double>()) * sy;
            return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
        };
        const std::string xdo = "DISPLAY=" + gServer->display() + " xdotool ";
        const std::string move = xdo + "mousemove --window " + window + " ";
        const double midRow = (fromRow + toRow) / 2.0, midColumn = (fromColumn + toColumn) / 2.0;
        for (const std::string& step :
             {move + at(fromRow, fromColumn), xdo + "mousedown 1", move + at(midRow, midColumn),
              move + at(toRow, toColumn), xdo + "mouseup 1"}) {
            ASSERT_EQ(std::system(step.c_str()), 0) << step;
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    }

    // A click on a point the automation gave in the game's screen pixels.
    void ClickScreen(const Json& point, const Json& screen) {
        const std::string window = WindowId();
        ASSERT_FALSE(window.empty());
        const auto [width, height] = WindowSize(window);
        ClickWindow(window, point[0].get<double>() * width / screen[0].get<double>(),
                    point[1].get<double>() * height / screen[1].get<double>());
    }
    void ClickWindow(const std::string& window, double x, double y) {
        const std::string xdo = "DISPLAY=" + gServer->display() + " xdotool ";
        for (const std::string& step :
             {xdo + "mousemove --window " + window + " " + std::to_string(static_cast<int>(x)) + " " +
                  std::to_string(static_cast<int>(y)),
              xdo + "mousedown 1", xdo + "mouseup 1"}) {
            ASSERT_EQ(std::system(step.c_str()), 0) << step;
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        }
    }

    // Waits for the named button to be listed, then clicks its centre as a
    // player would; the state it was pressed in (null when it never showed).
    Json PressButton(const std::string& name, double seconds = 20.0) {
        Json state = WaitFor([&](const Json& s) { return e2e::ButtonAt(s, name).has_value(); }, seconds);
        const auto at = e2e::ButtonAt(state, name);
        if (!at) {
            ADD_FAILURE() << "no " << name << " button: " << state.dump();
            return Json();
        }
        ClickScreen(Json::array({at->first, at->second}), state.at("screen"));
        return state;
    }

    // Level 1's first tutorial page covers the board until Next is pressed.
    Json PassTheFirstTutorialPage() {
        const Json page = PressButton("NextButton");
        if (page.is_null()) return Json();
        const long long tick = page.value("tick", -1LL);
        return WaitFor([&](const Json& s) {
            return s.value("tick", -1LL) > tick && Waiting(s) && !e2e::ButtonAt(s, "NextButton");
        });
    }

    fs::path scratch;
    Child game;
};

// On level 1 the tutorial's swap (cell 5 down onto cell 14) lines up three
// red cookies.
constexpr int kFromRow = 0, kFromColumn = 5, kToRow = 1, kToColumn = 5;

TEST_F(PlaySceneTest, AMouseDragOnTheTutorialCellsSwapsSpendsAMoveAndScores) {
    Launch({"--level", "1"});
    const Json ready = PassTheFirstTutorialPage();
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    ASSERT_EQ(ready["moves"], 20);
    ASSERT_EQ(ready["score"], 0);
    const int redLeft = ready["targets"][0];

    DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
    const Json after = WaitFor([](const Json& s) { return Waiting(s) && s["moves"] == 19; });
    EXPECT_EQ(after["moves"], 19) << after.dump();
    EXPECT_GT(after["score"].get<int>(), 0);
    EXPECT_LE(after["targets"][0].get<int>(), redLeft - 3);
    EXPECT_NE(after["cells"], ready["cells"]);
}

TEST_F(PlaySceneTest, ADragThatMakesNoLineSlidesBackAndCostsNothing) {
    // Level 1's pieces under a number past the tutorial, which would refuse
    // the swap before it starts.
    Launch({"--level", "8", "--level-file", LevelOneWith(20, "2,12,5").string()});
    const Json ready = WaitFor(Waiting);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    // Cell 0 right onto cell 1: neither lines up.
    DragCell(ready, 0, 0, 0, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    const Json after = WaitFor(Waiting);
    EXPECT_EQ(after["moves"], 20);
    EXPECT_EQ(after["score"], 0);
    EXPECT_EQ(after["cells"], ready["cells"]);
}

// The last move decides the level: met targets win, open ones lose.
TEST_F(PlaySceneTest, TheLastMoveOpensTheWinOrTheLosePopup) {
    struct Case {
        const char* target;
        const char* popup;
    };
    for (const Case& c : {Case{"2,3,5", "WinPopup(Clone)"}, Case{"2,12,5", "LosePopup(Clone)"}}) {
        SCOPED_TRACE(c.popup);
        Launch({"--level-file", LevelOneWith(1, c.target).string()});
        const Json ready = PassTheFirstTutorialPage();
        ASSERT_TRUE(Waiting(ready)) << ready.dump();
        DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
        const Json end = WaitFor([&](const Json& s) { return s.value("popup", "") == c.popup; }, 30.0);
        EXPECT_EQ(end.value("popup", ""), c.popup) << end.dump();
        EXPECT_EQ(end["moves"], 0);
        game.Stop();
        fs::remove(Automation());
        fs::remove_all(scratch / "data");  // a new player again: the won level would show no tutorial
    }
}


// The house ads, pressed with the mouse. The game's preferences are written
// before the start: the consent prompt answered, and the first interstitial
// of a run allowed at once instead of after 90 s.
class AdsEndToEndTest : public PlaySceneTest {
protected:
    void WritePreferences(bool firstAdAtOnce) {
        Json values = Json::object();
        values["ads_consent"] = {{"type", "int"}, {"value", 0}};
        if (firstAdAtOnce) values["OpenAdsOnAwake"] = {{"type", "int"}, {"value", 1}};
        fs::create_directories(scratch / "data");
        std::ofstream(scratch / "data" / "prefs.json") << Json{{"format", 1}, {"values", values}}.dump();
    }

    // The first state after `since` that satisfies `wanted`.
    Json WaitAfter(const Json& since, const std::function<bool(const Json&)>& wanted, double seconds = 20.0) {
        const long long tick = since.value("tick", -1LL);
        return WaitFor([&](const Json& s) { return s.value("tick", -1LL) > tick && wanted(s); }, seconds);
    }

    // A click where the canvas point (720 x 1280 reference, centre origin,
    // y up) is drawn, in a window fitted half by width, half by height.
    void ClickCanvas(double x, double y) {
        const std::string window = WindowId();
        ASSERT_FALSE(window.empty());
        const auto [width, height] = WindowSize(window);
        const double scale = std::sqrt(width / 720.0 * height / 1280.0);
        ClickWindow(window, width / 2.0 + x * scale, height / 2.0 - y * scale);
    }
    // The window's size as the game sees it, from a line with a board.
    static Json ScreenOf(const Json& state) { return state.at("geometry").at("screen"); }

    // The first screen's play button, as a player taps it, and the map it leads to.
    Json PastTheSplash() {
        const Json splash = WaitFor([](const Json& s) {
            for (const Json& button : s.value("buttons", Json::array()))
                if (button.value("name", "") == "PlayButton") return s.value("scene", "") == "Splash";
            return false;
        });
        for (const Json& button : splash.value("buttons", Json::array()))
            if (button.value("name", "") == "PlayButton") ClickScreen(button["at"], splash["screen"]);
        return WaitFor([](const Json& s) { return s.value("scene", "") == "Map"; });
    }
};

TEST_F(AdsEndToEndTest, TheMapAsksForConsentOnceThenShowsItsBannerButNotOverALevel) {
    Launch({});
    PastTheSplash();
    const auto asking = [](const Json& s) {
        if (s.value("popup", "") != "ConsentPopup(Clone)") return false;
        for (const Json& button : s.value("buttons", Json::array()))
            if (button.value("name", "") == "DeclineButton") return true;
        return false;
    };
    const Json prompt = WaitFor(asking);
    ASSERT_TRUE(asking(prompt)) << prompt.dump();
    EXPECT_FALSE(prompt.value("banner", true));  // nothing over the prompt
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // grown open
    const Json grown = WaitFor([](const Json&) { return false; }, 0.2);  // the latest line
    for (const Json& button : grown["buttons"])
        if (button.value("name", "") == "DeclineButton") ClickScreen(button["at"], grown["screen"]);
    Json map = WaitAfter(prompt, [](const Json& s) { return s.value("banner", false); });
    EXPECT_TRUE(map.value("banner", false)) << map.dump();
    game.Stop();

    // Asked once: the next start shows the banner without asking.
    fs::remove(Automation());
    Launch({});
    PastTheSplash();
    map = WaitFor([](const Json& s) { return s.value("scene", "") == "Map" && s.value("banner", false); });
    EXPECT_TRUE(map.value("banner", false)) << map.dump();
    EXPECT_EQ(map.value("popup", "x"), "");
    game.Stop();

    fs::remove(Automation());
    Launch({"--level", "1"});
    const Json ready = WaitFor(Waiting);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));  // the banner's load is long over
    const Json later = WaitFor([](const Json&) { return false; }, 0.2);  // the latest line
    EXPECT_FALSE(later.value("banner", true)) << later.dump();
}

TEST_F(AdsEndToEndTest, FiveMovesForAVideoOnTheLosePopupOnlyWhenWatchedToTheEnd) {
    WritePreferences(false);
    Launch({"--level-file", LevelOneWith(1, "2,12,5").string()});
    const Json ready = PassTheFirstTutorialPage();
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
    const Json lost = WaitFor([](const Json& s) { return s.value("popup", "") == "LosePopup(Clone)"; }, 30.0);
    ASSERT_EQ(lost.value("popup", ""), "LosePopup(Clone)") << lost.dump();
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // grown open

    // Closed at once: no moves, the lose popup stays.
    ClickCanvas(0, -100);  // "Watch a video: +5 Moves"
    Json video = WaitAfter(lost, [](const Json& s) { return s.value("ad", "") == "video" && s.contains("adClose"); });
    ASSERT_EQ(video.value("ad", ""), "video") << video.dump();
    ClickScreen(video["adClose"], ScreenOf(video));
    const Json closed = WaitAfter(video, [](const Json& s) { return s.value("ad", "x").empty(); });
    ASSERT_EQ(closed.value("ad", "x"), "") << closed.dump();
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));  // past the reward's grace period and the button's guard
    Json state = WaitFor([](const Json&) { return false; }, 0.2);  // the latest line
    EXPECT_EQ(state["moves"], 0) << state.dump();
    EXPECT_EQ(state.value("popup", ""), "LosePopup(Clone)");

    // Watched to the end, then closed: five moves, the popup goes.
    ClickCanvas(0, -100);
    video = WaitAfter(state, [](const Json& s) { return s.value("ad", "") == "video" && s.value("adFinished", false); });
    ASSERT_TRUE(video.value("adFinished", false)) << video.dump();
    ClickScreen(video["adClose"], ScreenOf(video));
    state = WaitAfter(video, [](const Json& s) { return s["moves"] == 5 && Waiting(s) && s.value("popup", "x").empty(); });
    EXPECT_EQ(state["moves"], 5) << state.dump();
}

// Level 21 is past the tutorial's fixed swaps and asks for an interstitial
// (above 10, a multiple of 3); its board here is level 1's with one move.
TEST_F(AdsEndToEndTest, AnInterstitialAfterWinningALevelThatAsksForOne) {
    WritePreferences(true);
    Launch({"--level", "21", "--level-file", LevelOneWith(1, "2,3,5").string()});
    const Json ready = WaitFor(Waiting);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
    const Json won = WaitFor([](const Json& s) { return s.value("popup", "") == "WinPopup(Clone)"; }, 30.0);
    ASSERT_EQ(won.value("popup", ""), "WinPopup(Clone)") << won.dump();
    const Json screen = ScreenOf(won);
    // "Next" shows once the stars are in: press until the ad answers.
    Json shown = Json::object();
    for (int tries = 0; tries < 15 && shown.value("ad", "") != "interstitial"; ++tries) {
        ClickCanvas(-140, -320);
        shown = WaitAfter(won, [](const Json& s) { return s.value("ad", "") == "interstitial"; }, 0.7);
        if (shown.is_null()) shown = Json::object();
    }
    ASSERT_EQ(shown.value("ad", ""), "interstitial") << shown.dump();
    // It can be closed once its countdown is over, whatever scene is under it.
    const Json closable = WaitAfter(shown, [](const Json& s) { return s.value("ad", "") == "interstitial" && s.contains("adClose"); });
    ASSERT_TRUE(closable.contains("adClose")) << closable.dump();
    ClickScreen(closable["adClose"], screen);
    const Json after = WaitAfter(closable, [](const Json& s) { return s.value("ad", "x").empty(); });
    EXPECT_EQ(after.value("ad", "x"), "") << after.dump();
}

}  // namespace
