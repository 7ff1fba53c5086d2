#include "server/ServerLog.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/null_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <memory>

namespace crumb::server {
namespace {

std::shared_ptr<spdlog::logger> Make(const char* name) {
    auto logger = std::make_shared<spdlog::logger>(name, std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger->set_pattern("%Y-%m-%dT%H:%M:%S.%e%z [%l] %v");
    return logger;
}

std::shared_ptr<spdlog::logger>& Server() {
    static auto logger = Make("crumb_server");
    return logger;
}
std::shared_ptr<spdlog::logger>& Access() {
    static auto logger = Make("access");
    return logger;
}

}  // namespace

spdlog::logger& ServerLog() { return *Server(); }
spdlog::logger& AccessLog() { return *Access(); }

void ConfigureServerLog(const ServerLogSetup& setup) {
    static constexpr const char* kPattern = "%Y-%m-%dT%H:%M:%S.%e%z [%l] %v";
    spdlog::sink_ptr main;
    if (setup.file.empty())
        main = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    else
        main = std::make_shared<spdlog::sinks::basic_file_sink_mt>(setup.file);
    Server()->sinks() = {main};
    Server()->set_pattern(kPattern);
    Server()->set_level(setup.level);
    Server()->flush_on(spdlog::level::info);

    // Sharing the server log's sink means sharing its pattern too.
    if (setup.accessFile.empty()) {
        Access()->sinks() = {main};
    } else {
        spdlog::sink_ptr access;
        if (setup.accessFile == "off")
            access = std::make_shared<spdlog::sinks::null_sink_mt>();
        else
            access = std::make_shared<spdlog::sinks::basic_file_sink_mt>(setup.accessFile);
        Access()->sinks() = {access};
        Access()->set_pattern("%Y-%m-%dT%H:%M:%S.%e%z %v");
    }
    Access()->set_level(spdlog::level::info);
    // Access lines leave spdlog's buffer when it fills; a crash may lose the last few.
    Access()->flush_on(spdlog::level::warn);
}

}  // namespace crumb::server
