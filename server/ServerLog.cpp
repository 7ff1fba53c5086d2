#include "server/ServerLog.h"

#include <spdlog/async.h>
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
// The access log's own background thread and queue.
std::shared_ptr<spdlog::details::thread_pool>& AccessThread() {
    static std::shared_ptr<spdlog::details::thread_pool> pool;
    return pool;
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

    // One line a request: written by a background thread, so request threads
    // only queue it. Sharing the server log's sink means sharing its pattern.
    spdlog::sink_ptr access = main;
    if (setup.accessFile == "off")
        access = std::make_shared<spdlog::sinks::null_sink_mt>();
    else if (!setup.accessFile.empty())
        access = std::make_shared<spdlog::sinks::basic_file_sink_mt>(setup.accessFile);
    AccessThread() = std::make_shared<spdlog::details::thread_pool>(16384, 1);
    Access() = std::make_shared<spdlog::async_logger>("access", access, AccessThread(),
                                                      spdlog::async_overflow_policy::block);
    if (access != main) Access()->set_pattern("%Y-%m-%dT%H:%M:%S.%e%z %v");
    Access()->set_level(setup.accessFile == "off" ? spdlog::level::off : spdlog::level::info);
    // Lines reach the file a moment later; a crash may lose the last few.
    Access()->flush_on(spdlog::level::warn);
}

void FlushServerLog() {
    // The queue is written in order: the flush goes last, and the thread's end
    // waits for everything before it.
    Access()->flush();
    Access() = Make("access");
    AccessThread().reset();
    Server()->flush();
}

}  // namespace crumb::server
