#pragma once

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace crumb::testing {

// A crumb_server started by a test, on loopback with a port it picks itself.
// Stopped with SIGTERM (and SIGKILL if it lingers) when destroyed.
class ServerProcess {
public:
    // `args` come after --bind 127.0.0.1 --port 0 --port-file ...
    explicit ServerProcess(std::vector<std::string> args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Started() const { return port_ > 0; }
    int Port() const { return port_; }
    // What the server wrote to standard error, for failure messages.
    std::string Output() const;

    struct Reply {
        int status = 0;  // 0: no answer (connection refused, reset)
        std::string body;
    };
    Reply Get(const std::string& target) const;

    void Signal(int signal) const;
    // Waits for the process to end; its exit status, or -1 after `limit`.
    int WaitExit(std::chrono::milliseconds limit);

private:
    std::filesystem::path dir_;
    int pid_ = -1;
    int port_ = 0;
    int exitStatus_ = -1;
};

// A fresh temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace crumb::testing
