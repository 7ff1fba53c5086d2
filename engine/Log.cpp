/*
 * Keeps one spdlog logger, built on first use so that logging works before ConfigureLog runs, and
 * swaps its sinks in place, so references from Log() stay valid.
 */
#include "engine/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>

namespace crumb {
namespace {

std::shared_ptr<spdlog::logger> MakeDefault() {
    // The _st sinks take no lock, so log from one thread only.
    auto logger = std::make_shared<spdlog::logger>(
        "crumbellia", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    return logger;
}

std::shared_ptr<spdlog::logger>& Instance() {
    static std::shared_ptr<spdlog::logger> logger = MakeDefault();
    return logger;
}

}  // namespace

spdlog::logger& Log() { return *Instance(); }

void ConfigureLog(const LogSetup& setup) {
    auto& logger = Instance();
    auto& sinks = logger->sinks();
    sinks.clear();
    if (setup.terminal) sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_st>());
    if (!setup.filePath.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_st>(setup.filePath));
        } catch (const spdlog::spdlog_ex& e) {
            // The terminal sink, if wanted, is already in place to show this warning.
            logger->warn("Cannot open log file {}: {}", setup.filePath, e.what());
        }
    }
    logger->set_level(setup.level);
    logger->flush_on(spdlog::level::warn);
}

}  // namespace crumb
