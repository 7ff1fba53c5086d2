#pragma once

#include "tools/play/BoardSession.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The line protocol: one JSON request a line in, one JSON answer a line out,
// all played on one headless board session. A request that cannot be served
// answers {"ok":false,"error":"..."} and the session goes on as before.

namespace crumb {

class Protocol {
public:
    // Longer request lines are answered with an error unread: a level
    // document sent whole is a few kilobytes.
    static constexpr std::size_t kLongestRequest = 16u << 20;

    // The answer to one request line; nothing for a blank line.
    std::optional<nlohmann::json> Handle(std::string_view line);
    // Reads requests until the input ends, answering each on its own line.
    void Serve(std::istream& in, std::ostream& out);

    BoardSession& Session() { return session_; }

private:
    nlohmann::json Dispatch(const nlohmann::json& request);
    nlohmann::json Load(const nlohmann::json& request);
    nlohmann::json Touch(const nlohmann::json& request, SessionTouch kind);
    nlohmann::json Swap(const nlohmann::json& request);
    nlohmann::json Run(const nlohmann::json& request);
    nlohmann::json Swaps();

    BoardSession session_;
};

}  // namespace crumb
