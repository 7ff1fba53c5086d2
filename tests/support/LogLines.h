#pragma once

#include "engine/Log.h"

#include <spdlog/sinks/ostream_sink.h>

#include <memory>
#include <sstream>
#include <string>

namespace crumb {

// Collects what the game logs while it lives, for tests that check a message.
class LogLines {
public:
    LogLines() : sink_(std::make_shared<spdlog::sinks::ostream_sink_st>(text_)) {
        sink_->set_pattern("%l %v");
        Log().sinks().push_back(sink_);
    }
    ~LogLines() {
        auto& sinks = Log().sinks();
        std::erase(sinks, sink_);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    std::string Text() const { return text_.str(); }
    bool Empty() const { return text_.str().empty(); }

private:
    std::ostringstream text_;
    std::shared_ptr<spdlog::sinks::ostream_sink_st> sink_;
};

}  // namespace crumb
