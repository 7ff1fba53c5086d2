#pragma once

// The real game binary in a real X window (Xvfb, started here), driven with
// the mouse and the keyboard through xdotool, and read through the
// automation file: what a person reaches, reached as a person does.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace crumb::e2e {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

inline bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

inline void Sleep(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// A child process that gets SIGTERM (then SIGKILL) when the owner goes.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // stdout of the child goes to `stdoutPipe` (or to the log file); stderr to the log file.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment, const fs::path& log,
               int stdoutPipe = -1) {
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
        exit_ = -1;
        return true;
    }
    // Whether the child still runs; one that ended is reaped here and its
    // exit code kept.
    bool Running() {
        if (pid_ <= 0) return false;
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == 0) return true;
        if (done == pid_) Ended(status);
        return false;
    }
    // Waits for the child to end by itself; its exit code.
    int Wait() {
        int status = 0;
        if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) Ended(status);
        return exit_;
    }
    // The exit code once it has ended by itself; -1 while running or killed.
    int exitCode() const { return exit_; }
    // Asks the child to close as a window manager would (SIGTERM), waits up to
    // two seconds, then kills it. Its exit code, -1 after a kill.
    int Stop() {
        if (pid_ <= 0) return exit_;
        kill(pid_, SIGTERM);
        for (int tries = 0; tries < 100 && Running(); ++tries) Sleep(20);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            exit_ = -1;
        }
        return exit_;
    }

private:
    void Ended(int status) {
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int exit_ = -1;
};

// One X server, on a display number it picks itself.
class XServer {
public:
    bool Start(const fs::path& log) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        const bool started = server_.Start(
            {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, log);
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

// What the automation says of a state.
inline bool Waiting(const Json& s) { return s.value("state", "") == "WAITING_USER_SWAP" && !s.value("locked", true); }
inline bool OnScene(const Json& s, const char* scene) { return s.value("scene", "") == scene; }

// The listed button at `path` ("LevelPopup(Clone)/PlayButton"), if any.
inline const Json* Button(const Json& state, const std::string& path) {
    if (!state.contains("buttons")) return nullptr;
    for (const Json& button : state["buttons"])
        if (button.value("path", "") == path) return &button;
    return nullptr;
}

// The path of a reachable button whose own name is `name`, wherever it sits.
inline std::optional<std::string> PathOf(const Json& state, const std::string& name) {
    for (const Json& button : state.value("buttons", Json::array()))
        if (button.value("name", "") == name && button.value("reachable", false)) return button.value("path", "");
    return std::nullopt;
}

// Whether the state lists a button named `name`, reachable or not (a page
// still fading out lists its buttons).
inline bool ListsButtonNamed(const Json& state, const std::string& name) {
    const Json buttons = state.value("buttons", Json::array());
    return std::any_of(buttons.begin(), buttons.end(), [&](const Json& b) { return b.value("name", "") == name; });
}

// The game in a window on `display`, its files under `scratch`.
class GameWindow {
public:
    GameWindow(std::string display, fs::path scratch) : display_(std::move(display)), scratch_(std::move(scratch)) {}

    fs::path automation() const { return scratch_ / "automation.jsonl"; }
    fs::path log() const { return scratch_ / "game.log"; }
    fs::path data() const { return scratch_ / "data"; }
    Child& process() { return game_; }

    void Launch(const std::vector<std::string>& extra) {
        std::vector<std::string> argv{CRUMBELLIA_BINARY, "--seed", "3", "--data-dir", data().string(), "--automation",
                                      automation().string()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        ASSERT_TRUE(game_.Start(argv,
                                {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "XDG_STATE_HOME=" + (scratch_ / "state").string(),
                                 // X and GL libraries keep allocations past exit.
                                 "ASAN_OPTIONS=detect_leaks=0"},
                                log()));
        window_.clear();
    }

    // The preferences a returning player's game starts from, written before
    // the start: `values` as the game stores them ({"key": {"type", "value"}}).
    void WritePreferences(const Json& values) {
        fs::create_directories(data());
        std::ofstream(data() / "prefs.json") << Json{{"format", 1}, {"values", values}}.dump();
    }

    // The shipped settings with some values changed ({"section": {"key":
    // value}}), as a designer would, for --settings.
    fs::path SettingsWith(const Json& changes) const {
        std::ifstream in(fs::path(CRUMB_SOURCE_DIR) / "assets" / "settings.json");
        Json settings = Json::parse(in, nullptr, true, true);
        for (auto& [section, values] : changes.items())
            for (auto& [key, value] : values.items()) settings[section][key] = value;
        const fs::path file = scratch_ / "settings.json";
        std::ofstream(file) << settings.dump(2);
        return file;
    }

    // The game's current state (the last complete line written) once it
    // satisfies `wanted`, waiting for it up to `seconds` of wall time while the
    // game runs; the last state seen when none does.
    Json WaitFor(const std::function<bool(const Json&)>& wanted, double seconds = 20.0) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        Json last;
        do {
            last = Latest();
            if (!last.empty() && wanted(last)) return last;
            Sleep(50);
        } while (Clock::now() < deadline && game_.Running());
        return last;
    }

    // The first current state after `since` that satisfies `wanted`.
    Json WaitAfter(const Json& since, const std::function<bool(const Json&)>& wanted, double seconds = 20.0) {
        const long long tick = since.value("tick", -1LL);
        return WaitFor([&](const Json& s) { return s.value("tick", -1LL) > tick && wanted(s); }, seconds);
    }

    // The last complete state line written (an empty object before the first).
    Json Latest() {
        std::ifstream in(automation());
        std::string line, good;
        while (std::getline(in, line))
            if (!line.empty() && line.back() == '}') good = line;
        if (good.empty()) return Json::object();
        Json state = Json::parse(good, nullptr, false);
        return state.is_discarded() ? Json::object() : state;
    }

    // Every state line written so far, oldest first.
    std::vector<Json> History() {
        std::vector<Json> lines;
        std::ifstream in(automation());
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line.back() != '}') continue;
            Json state = Json::parse(line, nullptr, false);
            if (!state.is_discarded()) lines.push_back(std::move(state));
        }
        return lines;
    }

    // Waits until nothing on screen moves (the state stops changing) for
    // `quiet` seconds.
    Json Settle(double quiet = 0.35, double seconds = 10.0) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        std::string last;
        auto since = Clock::now();
        while (Clock::now() < deadline && game_.Running()) {
            std::ifstream in(automation());
            std::stringstream text;
            text << in.rdbuf();
            const std::string now = text.str();
            if (now != last) {
                last = now;
                since = Clock::now();
            } else if (Clock::now() - since > std::chrono::milliseconds(static_cast<int>(quiet * 1000))) {
                break;
            }
            Sleep(40);
        }
        return Latest();
    }

    std::string Xdo(const std::string& args) const { return "DISPLAY=" + display_ + " xdotool " + args; }

    std::string WindowId() {
        if (!window_.empty()) return window_;
        std::string id;
        if (FILE* pipe = popen(Xdo("search --sync --name Crumbellia").c_str(), "r")) {
            char buffer[64] = {};
            if (std::fgets(buffer, sizeof buffer, pipe)) id = buffer;
            pclose(pipe);
        }
        while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
        window_ = id;
        return id;
    }

    std::pair<int, int> WindowSize() {
        int width = 0, height = 0;
        if (FILE* pipe = popen(Xdo("getwindowgeometry --shell " + WindowId()).c_str(), "r")) {
            char buffer[128];
            while (std::fgets(buffer, sizeof buffer, pipe)) {
                std::sscanf(buffer, "WIDTH=%d", &width);
                std::sscanf(buffer, "HEIGHT=%d", &height);
            }
            pclose(pipe);
        }
        return {width, height};
    }

    // A screen pixel of the game (the automation's units) in window points,
    // which a high-DPI window may scale.
    std::string At(const Json& state, double x, double y) {
        const auto [width, height] = WindowSize();
        const Json& screen = state.at("screen");
        return Point(x * width / screen[0].get<double>(), y * height / screen[1].get<double>());
    }

    void Run(const std::string& command) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A click at a window point: press and release where the mouse is.
    void ClickWindow(double x, double y) { ClickPoint(Point(x, y)); }
    // A click at a screen pixel.
    void ClickAt(const Json& state, double x, double y) { ClickPoint(At(state, x, y)); }
    // A click at a point the state gives as [x, y] ("adClose").
    void ClickAt(const Json& state, const Json& point) { ClickAt(state, point[0].get<double>(), point[1].get<double>()); }

    // Clicks the middle of the button at `path`; false when it is not shown.
    bool Click(const Json& state, const std::string& path) {
        const Json* button = Button(state, path);
        if (!button) return false;
        ClickAt(state, (*button)["at"]);
        return true;
    }

    // Waits for the button at `path` to be shown, reachable and at rest (a
    // popup that is still growing has its buttons elsewhere), then clicks it;
    // the state it was pressed in.
    Json ClickWhenShown(const std::string& path, double seconds = 20.0) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        Json state;
        std::string place;
        int steady = 0;
        while (Clock::now() < deadline && game_.Running()) {
            state = Latest();
            // An ad that has run its time covers everything until closed, as a player would.
            if (state.value("adFinished", false) && state.contains("adClose")) {
                ClickAt(state, state["adClose"]);
                Sleep(300);
                continue;
            }
            const Json* button = Button(state, path);
            const std::string now = button && (*button)["reachable"].get<bool>()
                                        ? (*button)["at"].dump()
                                        : "";
            steady = !now.empty() && now == place ? steady + 1 : 0;
            place = now;
            if (steady >= 4) {
                Click(state, path);
                return state;
            }
            Sleep(60);
        }
        ADD_FAILURE() << "no button " << path << " at rest in " << state.dump().substr(0, 3000);
        return state;
    }

    // The same for a button known by its own name wherever it sits
    // ("NextButton"); an empty object when none shows.
    Json ClickNamedWhenShown(const std::string& name, double seconds = 20.0) {
        const Json state = WaitFor([&](const Json& s) { return PathOf(s, name).has_value(); }, seconds);
        const std::optional<std::string> path = PathOf(state, name);
        if (!path) {
            ADD_FAILURE() << "no button named " << name << " in " << state.dump().substr(0, 3000);
            return Json::object();
        }
        return ClickWhenShown(*path, seconds);
    }

    void Drag(const Json& state, double x0, double y0, double x1, double y1, int steps = 6) {
        const std::string window = WindowId();
        Run(Xdo("mousemove --window " + window + " " + At(state, x0, y0)));
        Run(Xdo("mousedown 1"));
        for (int k = 1; k <= steps; ++k) {
            Sleep(30);
            Run(Xdo("mousemove --window " + window + " " +
                    At(state, x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps)));
        }
        Sleep(30);
        Run(Xdo("mouseup 1"));
    }

    // Drags the cookie of cell (row, column) onto cell (toRow, toColumn):
    // cell (r, c) is drawn at cell0 + (c, r) x cellStep in screen pixels.
    void DragCell(const Json& state, int row, int column, int toRow, int toColumn) {
        const Json& g = state.at("geometry");
        const double x0 = g.at("cell0")[0].get<double>(), y0 = g.at("cell0")[1].get<double>();
        const double step = g.at("cellStep").get<double>();
        Drag(state, x0 + column * step, y0 + row * step, x0 + toColumn * step, y0 + toRow * step);
    }

    void Key(const std::string& key) { Run(Xdo("key --window " + WindowId() + " " + key)); }

    // The log lines the game has written so far.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::ifstream in(log());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    void ClickPoint(const std::string& point) {
        Run(Xdo("mousemove --window " + WindowId() + " " + point));
        Sleep(40);
        Run(Xdo("click 1"));
    }
    static std::string Point(double x, double y) {
        return std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    }

    std::string display_;
    fs::path scratch_;
    Child game_;
    std::string window_;
};

// A test of the game in a window: one Xvfb for the whole process (skipped
// where Xvfb or xdotool is missing), and for each test a scratch folder of
// its own and a window game that is stopped when the test ends. The folder
// is named after the test and the process: the game holds its data
// directory for itself, and other checkouts on the machine run these tests
// too. A failed test's files stay to look at.
class WindowTest : public ::testing::Test {
protected:
    static const XServer* Display() {
        static XServer* server = [] () -> XServer* {
            if (!Have("Xvfb") || !Have("xdotool")) return nullptr;
            static XServer started;
            const fs::path log = fs::path(::testing::TempDir()) / ("crumbellia_xvfb_" + std::to_string(::getpid()) + ".log");
            return started.Start(log) ? &started : nullptr;
        }();
        return server;
    }

    void SetUp() override {
        const XServer* display = Display();
        if (!display) GTEST_SKIP() << "Xvfb and xdotool are needed";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("crumbellia_") + test->test_suite_name() + "_" + test->name() + "_" +
                           std::to_string(::getpid());
        std::replace(name.begin(), name.end(), '/', '_');
        scratch = fs::path(::testing::TempDir()) / name;
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        window = std::make_unique<GameWindow>(display->display(), scratch);
    }

    void TearDown() override {
        if (window) window->process().Stop();
        if (!HasFailure() && !scratch.empty()) fs::remove_all(scratch);
    }

    fs::path scratch;
    std::unique_ptr<GameWindow> window;
};

}  // namespace crumb::e2e
