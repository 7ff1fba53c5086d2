#pragma once

// What the end-to-end tests need to play the real binary in a real X window:
// child processes that are stopped when their owner goes, and one Xvfb
// server on a display number it picks itself.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace e2e {

inline bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process that gets SIGTERM (then SIGKILL) when the owner goes.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Stop(); }

    // stdout of the child goes to `stdoutPipe` (or to the log file); stderr to the log file.
    bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               const std::filesystem::path& log, int stdoutPipe = -1) {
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
    // Whether the child still runs; one that ended is reaped here and its
    // exit status kept.
    bool Running() {
        if (pid_ <= 0) return false;
        if (waitpid(pid_, &status_, WNOHANG) == 0) return true;
        Ended();
        return false;
    }
    // Waits for the child to end by itself; its exit status, -1 when killed.
    int Wait() {
        if (pid_ > 0 && waitpid(pid_, &status_, 0) == pid_) Ended();
        return exitStatus_;
    }
    // Asks the child to close as a window manager would (SIGTERM), waits up to
    // two seconds, then kills it. The exit status is -1 after a kill.
    int Stop() {
        if (pid_ <= 0) return exitStatus_;
        kill(pid_, SIGTERM);
        for (int tries = 0; tries < 100 && Running(); ++tries) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            exitStatus_ = -1;
        }
        return exitStatus_;
    }

private:
    void Ended() {
        exitStatus_ = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
        pid_ = -1;
    }
    pid_t pid_ = -1;
    int status_ = 0;
    int exitStatus_ = -1;
};

// One X server for a whole suite, on a display number it picks itself.
class XServer {
public:
    bool Start(const std::filesystem::path& log) {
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

// The latest state line of an automation file that satisfies `wanted`,
// waiting for it up to `seconds` of wall time while `running` holds; the
// last line seen when none does.
inline nlohmann::json WaitForState(const std::filesystem::path& automation,
                                   const std::function<bool(const nlohmann::json&)>& wanted,
                                   const std::function<bool()>& running, double seconds = 20.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    nlohmann::json last;
    while (std::chrono::steady_clock::now() < deadline && running()) {
        std::ifstream in(automation);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line.back() != '}') continue;
            nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
            if (state.is_discarded()) continue;
            last = state;
            if (wanted(state)) return state;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return last;
}

// Waits up to `seconds` of wall time, while `running` holds, for the game's
// current state (the file's last line) to satisfy `wanted`; that state, or
// the last one seen.
inline nlohmann::json WaitForCurrentState(const std::filesystem::path& automation,
                                          const std::function<bool(const nlohmann::json&)>& wanted,
                                          const std::function<bool()>& running, double seconds = 20.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    nlohmann::json last;
    do {
        std::ifstream in(automation);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line.back() != '}') continue;
            nlohmann::json state = nlohmann::json::parse(line, nullptr, false);
            if (!state.is_discarded()) last = std::move(state);
        }
        if (!last.is_null() && wanted(last)) return last;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline && running());
    return last;
}

// The last state line of an automation file (null when there is none).
inline nlohmann::json LastState(const std::filesystem::path& automation) {
    return WaitForState(automation, [](const nlohmann::json&) { return false; }, [] { return true; }, 0.05);
}

// The centre of the pressable button of that name, in the game's screen
// pixels, when the state lists one.
inline std::optional<std::pair<double, double>> ButtonAt(const nlohmann::json& state, const std::string& name) {
    for (const nlohmann::json& button : state.value("buttons", nlohmann::json::array()))
        if (button.value("name", "") == name) return std::pair{button["at"][0].get<double>(), button["at"][1].get<double>()};
    return std::nullopt;
}

// The mouse and the window of the game on one X display, through xdotool.
class Xdo {
public:
    explicit Xdo(std::string display) : display_(std::move(display)) {}

    std::string WindowId() const {
        std::string id = Output("search --sync --name Crumbellia");
        if (const auto end = id.find('\n'); end != std::string::npos) id.resize(end);
        while (!id.empty() && id.back() == ' ') id.pop_back();
        return id;
    }

    std::pair<int, int> WindowSize(const std::string& window) const {
        int width = 0, height = 0;
        const std::string shell = Output("getwindowgeometry --shell " + window);
        std::size_t at = 0;
        while (at < shell.size()) {
            const std::size_t end = shell.find('\n', at);
            const std::string line = shell.substr(at, end == std::string::npos ? std::string::npos : end - at);
            std::sscanf(line.c_str(), "WIDTH=%d", &width);
            std::sscanf(line.c_str(), "HEIGHT=%d", &height);
            if (end == std::string::npos) break;
            at = end + 1;
        }
        return {width, height};
    }

    // Runs one xdotool command ("mousedown 1"); true when it succeeded.
    bool Run(const std::string& arguments) const {
        return std::system(("DISPLAY=" + display_ + " xdotool " + arguments).c_str()) == 0;
    }

    // The window point of a screen pixel of the game (the automation's
    // units), which a high-DPI window may scale.
    static std::string WindowPoint(const nlohmann::json& state, double x, double y, std::pair<int, int> window) {
        const nlohmann::json& screen = state.at("screen");
        const double sx = window.first / screen[0].get<double>();
        const double sy = window.second / screen[1].get<double>();
        return std::to_string(static_cast<int>(x * sx)) + " " + std::to_string(static_cast<int>(y * sy));
    }

private:
    std::string Output(const std::string& arguments) const {
        std::string text;
        if (FILE* pipe = popen(("DISPLAY=" + display_ + " xdotool " + arguments).c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
            pclose(pipe);
        }
        return text;
    }
    std::string display_;
};

}  // namespace e2e
