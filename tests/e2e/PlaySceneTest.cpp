// The real game binary in a real X window (Xvfb, started here), played with
// the mouse through xdotool: real X events reach the window, the game turns
// them into touches, and the automation file tells what the game made of them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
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

bool Have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

// A child process that gets SIGTERM (then SIGKILL) when the owner goes.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // stdout of the child goes to `out` (or stays) ; stderr to the log file.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const fs::path& log, int stdoutPipe = -1) {
        pid_ = fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            if (FILE* file = std::fopen(log.c_str(), "w")) {
                dup2(fileno(file), STDERR_FILENO);
                if (stdoutPipe < 0) dup2(fileno(file), STDOUT_FILENO);
            }
            if (stdoutPipe >= 0) dup2(stdoutPipe, STDOUT_FILENO);
            for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
            std::vector<char*> args;
            for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        return true;
    }
    bool Running() { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int tries = 0; tries < 100 && waitpid(pid_, nullptr, WNOHANG) == 0; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// One X server for the whole suite, on a display number it picks itself.
class XServer {
public:
    bool Start(const fs::path& log) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const bool started = server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                            "-nolisten", "tcp"},
                                           {}, log);
        close(fds[1]);
        std::string number;
        char c = 0;
        while (started && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) return false;
        display_ = ":" + number;
        return true;
    }
    const std::string& display() const { return display_; }

private:
    Child server_;
    std::string display_;
};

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

    fs::path scratch;
    Child game;
};

// On level 1 the tutorial's swap (cell 5 down onto cell 14) lines up three
// red cookies.
constexpr int kFromRow = 0, kFromColumn = 5, kToRow = 1, kToColumn = 5;

TEST_F(PlaySceneTest, AMouseDragOnTheTutorialCellsSwapsSpendsAMoveAndScores) {
    Launch({"--level", "1"});
    const Json ready = WaitFor(Waiting);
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
    Launch({"--level", "1"});
    const Json ready = WaitFor(Waiting);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    // Cell 0 (red) right onto cell 1 (blue): neither lines up.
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
        const Json ready = WaitFor(Waiting);
        ASSERT_TRUE(Waiting(ready)) << ready.dump();
        DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
        const Json end = WaitFor([&](const Json& s) { return s.value("popup", "") == c.popup; }, 30.0);
        EXPECT_EQ(end.value("popup", ""), c.popup) << end.dump();
        EXPECT_EQ(end["moves"], 0);
        game.Stop();
        fs::remove(Automation());
    }
}

}  // namespace
