#pragma once

#include "engine/Log.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace crumb::testing {

// Collects what the game logs while it lives, and keeps it off the terminal,
// for tests that check a message. Every suite uses this one.
class LogLines {
public:
    LogLines() : sink_(std::make_shared<Sink>()) {
        saved_ = std::exchange(Log().sinks(), {sink_});
        savedLevel_ = Log().level();
        Log().set_level(spdlog::level::trace);
    }
    ~LogLines() {
        Log().sinks() = std::move(saved_);
        Log().set_level(savedLevel_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // The messages, oldest first, without level or time.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : sink_->entries) lines.push_back(entry.text);
        return lines;
    }
    // The messages logged as errors (or worse).
    std::vector<std::string> Errors() const {
        std::vector<std::string> lines;
        for (const auto& entry : sink_->entries)
            if (entry.level >= spdlog::level::err) lines.push_back(entry.text);
        return lines;
    }
    // Every line as "<level> <message>\n", for substring checks.
    std::string Text() const {
        std::string text;
        for (const auto& entry : sink_->entries) {
            const auto level = spdlog::level::to_string_view(entry.level);
            text.append(level.data(), level.size()).append(" ").append(entry.text).append("\n");
        }
        return text;
    }
    bool Empty() const { return sink_->entries.empty(); }
    void Clear() { sink_->entries.clear(); }

private:
    struct Entry {
        spdlog::level::level_enum level;
        std::string text;
    };
    struct Sink : spdlog::sinks::base_sink<spdlog::details::null_mutex> {
        std::vector<Entry> entries;
        void sink_it_(const spdlog::details::log_msg& msg) override {
            entries.push_back({msg.level, std::string(msg.payload.begin(), msg.payload.end())});
        }
        void flush_() override {}
    };

    std::shared_ptr<Sink> sink_;
    std::vector<spdlog::sink_ptr> saved_;
    spdlog::level::level_enum savedLevel_ = spdlog::level::info;
};

}  // namespace crumb::testing

namespace crumb {
using testing::LogLines;
}  // namespace crumb
