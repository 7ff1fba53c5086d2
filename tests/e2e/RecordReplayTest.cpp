// A session played with the mouse in a real window (Xvfb) and recorded, then
// replayed headless: the replay must end on the board the window ended on.
#include "tests/e2e/WindowGame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

e2e::XServer* gServer = nullptr;

class RecordReplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!e2e::Have("Xvfb") || !e2e::Have("xdotool")) return;
        static e2e::XServer server;
        if (server.Start(fs::path(::testing::TempDir()) / "crumbellia_record_xvfb.log")) gServer = &server;
    }

    void SetUp() override {
        if (!gServer) GTEST_SKIP() << "Xvfb and xdotool are needed";
        // A folder of this run's own: other runs may play at the same time.
        std::string pattern = (fs::path(::testing::TempDir()) / "crumbellia_record_replay_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        if (!scratch.empty()) fs::remove_all(scratch, ignored);
    }

    // A busy machine runs the sanitized game in a window slowly: be patient.
    Json WaitFor(const std::function<bool(const Json&)>& wanted, double seconds = 40.0) {
        return e2e::WaitForCurrentState(scratch / "automation.jsonl", wanted, [this] { return game.Running(); },
                                        seconds);
    }

    // The centre of the named button, in window points.
    static std::optional<std::string> ButtonPoint(const Json& state, const std::string& name,
                                                  std::pair<int, int> window) {
        for (const Json& button : state.value("buttons", Json::array()))
            if (button.value("name", "") == name)
                return e2e::Xdo::WindowPoint(state, button["at"][0].get<double>(), button["at"][1].get<double>(), window);
        return std::nullopt;
    }

    static std::string CellPoint(const Json& state, double row, double column, std::pair<int, int> window) {
        const Json& g = state.at("geometry");
        return e2e::Xdo::WindowPoint(state, g["cell0"][0].get<double>() + column * g["cellStep"].get<double>(),
                                     g["cell0"][1].get<double>() + row * g["cellStep"].get<double>(), window);
    }

    fs::path scratch;
    e2e::Child game;
};

TEST_F(RecordReplayTest, ASessionPlayedInTheWindowReplaysHeadlessOntoTheSameBoard) {
    const fs::path recording = scratch / "session.jsonl";
    // A returning player, who has answered the ads' consent question: the
    // recording carries these preferences, and the replay must start from them.
    fs::create_directories(scratch / "data");
    std::ofstream(scratch / "data" / "prefs.json")
        << R"({"format":1,"values":{"ads_consent":{"type":"int","value":0},"sound_on":{"type":"int","value":0}}})";
    ASSERT_TRUE(game.Start({CRUMBELLIA_BINARY, "--data-dir", (scratch / "data").string(), "--automation",
                            (scratch / "automation.jsonl").string(), "--record", recording.string()},
                           {"DISPLAY=" + gServer->display(), "SDL_AUDIODRIVER=dummy",
                            "XDG_STATE_HOME=" + (scratch / "state").string(), "ASAN_OPTIONS=detect_leaks=0"},
                           scratch / "game.log"));
    const e2e::Xdo xdo(gServer->display());
    const std::string window = xdo.WindowId();
    ASSERT_FALSE(window.empty());
    const auto size = xdo.WindowSize(window);

    // From the first screen: its play button, the level 1 button on the map
    // and the level popup's play button, as a player taps them. Each is
    // pressed once it stands still (a popup grows open first).
    const auto tap = [&](const char* scene, const char* popup, const char* name) {
        std::string last;
        int steady = 0;
        const Json state = WaitFor([&](const Json& s) {
            if (s.value("scene", "") != scene || s.value("popup", "") != popup) return false;
            const std::optional<std::string> at = ButtonPoint(s, name, size);
            steady = at && *at == last ? steady + 1 : 0;
            last = at.value_or("");
            return steady >= 3;
        });
        const std::optional<std::string> point = ButtonPoint(state, name, size);
        ASSERT_TRUE(point) << state.dump();
        for (const std::string& step : {"mousemove --window " + window + " " + *point, std::string("click 1")})
            ASSERT_TRUE(xdo.Run(step)) << step;
    };
    tap("Splash", "", "PlayButton");
    tap("Map", "", "Level1");
    tap("Map", "LevelPopup(Clone)", "PlayButton");

    auto waiting = [](const Json& s) { return s.value("state", "") == "WAITING_USER_SWAP" && !s.value("locked", true); };
    // A new player's level 1 opens on the tutorial's first page: its Next.
    const Json page = WaitFor([](const Json& s) { return e2e::ButtonAt(s, "NextButton").has_value(); });
    const std::optional<std::string> next = ButtonPoint(page, "NextButton", size);
    ASSERT_TRUE(next) << page.dump();
    for (const std::string& step : {"mousemove --window " + window + " " + *next, std::string("click 1")})
        ASSERT_TRUE(xdo.Run(step)) << step;
    const Json ready = WaitFor([&](const Json& s) { return waiting(s) && !e2e::ButtonAt(s, "NextButton"); });
    ASSERT_TRUE(waiting(ready)) << ready.dump();
    // Level 1's tutorial swap lines up three red cookies: a move and a score.
    const std::string move = "mousemove --window " + window + " ";
    for (const std::string& step : {move + CellPoint(ready, 0, 5, size), std::string("mousedown 1"),
                                    move + CellPoint(ready, 0.5, 5, size), move + CellPoint(ready, 1, 5, size),
                                    std::string("mouseup 1")}) {
        ASSERT_TRUE(xdo.Run(step)) << step;
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    const Json played = WaitFor([&](const Json& s) { return waiting(s) && s.value("moves", 0) == ready["moves"].get<int>() - 1; });
    ASSERT_EQ(played.value("moves", 0), ready["moves"].get<int>() - 1) << played.dump();
    ASSERT_EQ(game.Stop(), 0) << "the game did not close cleanly";
    const Json windowEnd = e2e::LastState(scratch / "automation.jsonl");

    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    e2e::Child replay;
    ASSERT_TRUE(replay.Start({CRUMBELLIA_BINARY, "--replay", recording.string()},
                             {"XDG_STATE_HOME=" + (scratch / "state").string(), "ASAN_OPTIONS=detect_leaks=0"},
                             scratch / "replay.log", pipeEnds[1]));
    close(pipeEnds[1]);
    std::string printed;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    EXPECT_EQ(replay.Wait(), 0) << "the replay did not end where the recording did";
    const Json replayed = Json::parse(printed, nullptr, false);
    ASSERT_FALSE(replayed.is_discarded()) << printed;
    EXPECT_EQ(replayed.value("board", ""), windowEnd.value("board", "?")) << printed << "\n" << windowEnd.dump();
    EXPECT_EQ(replayed.value("score", -1), windowEnd.value("score", -2));
    EXPECT_EQ(replayed.value("moves", -1), windowEnd.value("moves", -2));
    EXPECT_EQ(replayed.value("state", ""), windowEnd.value("state", "?"));
}

}  // namespace
