/*
 * Runs the server as a child process and talks to it over loopback. The constructor spawns it and
 * polls for the port file, which tells both that it is up and where Get must connect. A positive
 * pid_ means a child not yet reaped; whoever reaps it stores exitStatus_ and sets pid_ to -1, and
 * Signal and WaitExit rely on that.
 */
#include "ServerProcess.h"

#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace crumb::testing {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "crumb-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

ServerProcess::ServerProcess(std::vector<std::string> args) {
    static int serial = 0;
    // The process id separates test programs running side by side, the serial the servers within
    // one.
    dir_ = std::filesystem::temp_directory_path() /
           ("crumb-server-proc-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(dir_);
    const auto portFile = dir_ / "port";
    std::vector<std::string> argv = {CRUMB_SERVER_EXE, "--bind", "127.0.0.1", "--port", "0", "--port-file",
                                      portFile.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    // These pointers refer into argv's strings, so argv must not change before the spawn.
    for (auto& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string output = (dir_ / "stderr").string();
    posix_spawn_file_actions_addopen(&actions, 2, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        // After a failed spawn pid_ has no defined value, so it is reset before the destructor
        // tests it.
        pid_ = -1;
        return;
    }
    // Bounded: ten seconds for the port file to appear, or the process to end.
    for (int i = 0; i < 1000 && port_ == 0; ++i) {
        std::ifstream in(portFile);
        int port = 0;
        if (in >> port && port > 0) {
            port_ = port;
            break;
        }
        int status = 0;
        // An early exit ends the wait at once. Death by a signal becomes 128 plus its number, so
        // SIGKILL (9) gives 137.
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        Signal(SIGTERM);
        // A negative result means the child outlived the limit, as reaped statuses are never
        // negative.
        if (WaitExit(std::chrono::seconds(5)) < 0) {
            Signal(SIGKILL);
            WaitExit(std::chrono::seconds(5));
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string ServerProcess::Output() const {
    // Read afresh on each call; it also works after the child ends, until the destructor removes
    // dir_.
    std::ifstream in(dir_ / "stderr");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ServerProcess::Reply ServerProcess::Get(const std::string& target) const {
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(std::chrono::seconds(10));
    client.set_url_encode(false);  // the query goes as written, as the game sends it
    const auto result = client.Get(target);
    if (!result) return {};
    return {result->status, result->body};
}

void ServerProcess::Signal(int signal) const {
    // The guard matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) kill(pid_, signal);
}

int ServerProcess::WaitExit(std::chrono::milliseconds limit) {
    // Already reaped or never started: repeated calls return the stored status, which is -1 if
    // there was no child.
    if (pid_ <= 0) return exitStatus_;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            pid_ = -1;
            return exitStatus_;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

}  // namespace crumb::testing
