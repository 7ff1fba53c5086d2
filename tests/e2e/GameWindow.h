#pragma once

// The real game binary in a real X window (Xvfb, started here), driven with
// the mouse and the keyboard through xdotool, and read through the
// automation file: what a person reaches, reached as a person does.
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
        return true;
    }
    bool Running() {
        if (pid_ <= 0) return false;
        int status = 0;
        const pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == 0) return true;
        if (done == pid_) {
            exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128;
            pid_ = -1;
        }
        return false;
    }
    // The exit code once it has ended by itself; -1 while running or killed.
    int exitCode() const { return exit_; }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int tries = 0; tries < 100 && Running(); ++tries) Sleep(20);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    int exit_ = -1;
};

// One X server for a suite, on a display number it picks itself.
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

    // The latest state line that satisfies `wanted`, waiting for it up to
    // `seconds` of wall time; the last line seen when none does.
    Json WaitFor(const std::function<bool(const Json&)>& wanted, double seconds = 20.0) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        Json last;
        do {
            last = Latest();
            if (!last.is_null() && wanted(last)) return last;
            Sleep(50);
        } while (Clock::now() < deadline && game_.Running());
        return last;
    }

    // The last complete state line written.
    Json Latest() {
        std::ifstream in(automation());
        std::string line, good;
        while (std::getline(in, line))
            if (!line.empty() && line.back() == '}') good = line;
        if (good.empty()) return {};
        Json state = Json::parse(good, nullptr, false);
        return state.is_discarded() ? Json{} : state;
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

    static const Json* Button(const Json& state, const std::string& name) {
        if (!state.contains("buttons")) return nullptr;
        for (const Json& button : state["buttons"])
            if (button.value("path", "") == name) return &button;
        return nullptr;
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

    // A screen pixel of the game (the automation's units) in window points.
    std::string At(const Json& state, double x, double y) {
        const auto [width, height] = WindowSize();
        const Json& screen = state.at("screen");
        const double sx = width / screen[0].get<double>();
        const double sy = height / screen[1].get<double>();
        return std::to_string(static_cast<int>(x * sx)) + " " + std::to_string(static_cast<int>(y * sy));
    }

    void Run(const std::string& command) {
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // A click at a screen pixel: press and release where the mouse is.
    void ClickAt(const Json& state, double x, double y) {
        Run(Xdo("mousemove --window " + WindowId() + " " + At(state, x, y)));
        Sleep(40);
        Run(Xdo("click 1"));
    }

    // Clicks the middle of the named button; false when it is not shown.
    bool Click(const Json& state, const std::string& name) {
        const Json* button = Button(state, name);
        if (!button) return false;
        ClickAt(state, (*button)["at"][0].get<double>(), (*button)["at"][1].get<double>());
        return true;
    }

    // Waits for the named button to be shown, reachable and at rest (a popup
    // that is still growing has its buttons elsewhere), then clicks it.
    Json ClickWhenShown(const std::string& name, double seconds = 20.0) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        Json state;
        std::string place;
        int steady = 0;
        while (Clock::now() < deadline && game_.Running()) {
            state = Latest();
            const Json* button = state.is_null() ? nullptr : Button(state, name);
            const std::string now = button && (*button)["reachable"].get<bool>()
                                        ? (*button)["at"].dump()
                                        : "";
            steady = !now.empty() && now == place ? steady + 1 : 0;
            place = now;
            if (steady >= 4) {
                Click(state, name);
                return state;
            }
            Sleep(60);
        }
        ADD_FAILURE() << "no button " << name << " at rest in " << state.dump().substr(0, 3000);
        return state;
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

    void Key(const std::string& key) { Run(Xdo("key --window " + WindowId() + " " + key)); }

    // How many log lines the game has written so far.
    std::vector<std::string> LogLines() {
        std::vector<std::string> lines;
        std::ifstream in(log());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

private:
    std::string display_;
    fs::path scratch_;
    Child game_;
    std::string window_;
};

}  // namespace crumb::e2e
