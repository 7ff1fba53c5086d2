// crumb_server: the game's score server. See docs/server.md.
#include "server/CrumbServer.h"
#include "server/ServerConfig.h"
#include "server/ServerLog.h"

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

using namespace crumb::server;

int main(int argc, char** argv) {
    // SIGTERM and SIGINT are taken by one thread with sigwait. They are blocked
    // before any other thread exists (the access log's writer is one), so no
    // other thread is ever stopped by them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    ConfigParse parse = ParseServerConfig(argc, argv);
    if (!parse.config) {
        std::fputs(parse.message.c_str(), parse.exitCode == 0 ? stdout : stderr);
        std::fputc('\n', parse.exitCode == 0 ? stdout : stderr);
        return parse.exitCode;
    }
    try {
        ConfigureServerLog({spdlog::level::from_str(parse.config->logLevel), parse.config->logFile,
                            parse.config->accessLog});
    } catch (const spdlog::spdlog_ex& e) {
        std::fprintf(stderr, "crumb_server: cannot open a log file: %s\n", e.what());
        return 2;
    }

    CrumbServer server(std::move(*parse.config));
    std::string error;
    if (!server.Start(error)) {
        ServerLog().critical("Not started: {}", error);
        return 1;
    }
    std::thread watcher([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        ServerLog().info("{} received: stopping", signal == SIGTERM ? "SIGTERM" : "SIGINT");
        server.Stop();
    });
    server.Run();
    // Run also ends when listening fails; wake the watcher so it can be joined.
    pthread_kill(watcher.native_handle(), SIGTERM);
    watcher.join();
    ServerLog().info("Stopped; every answered write is committed");
    FlushServerLog();
    return 0;
}
