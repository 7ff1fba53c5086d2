#pragma once

#include <spdlog/spdlog.h>

#include <string>

namespace crumb::server {

// The server's loggers. Unlike the game's single-threaded logger these may
// be written from every request thread. The access log has its own sink so an
// operator can send it elsewhere; neither ever holds a query string.
spdlog::logger& ServerLog();
spdlog::logger& AccessLog();

struct ServerLogSetup {
    spdlog::level::level_enum level = spdlog::level::info;
    std::string file;       // empty: standard error
    std::string accessFile; // empty: with the server log; "off": none
};
// Throws spdlog::spdlog_ex when a file cannot be opened.
void ConfigureServerLog(const ServerLogSetup& setup);
// Writes out what the access log still queues (at shutdown).
void FlushServerLog();

}  // namespace crumb::server
