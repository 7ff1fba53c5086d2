// Feeds arbitrary bytes to the line protocol as request lines, on the real
// board engine: every request line gets one answer line, each of them JSON.
#include "engine/Log.h"
#include "engine/TextAssets.h"
#include "tools/play/Protocol.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    crumb::ConfigureLog({.level = spdlog::level::off, .filePath = {}, .terminal = false});
    crumb::SetAssetRoot(std::filesystem::path(CRUMB_SOURCE_DIR) / "assets");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::size_t requests = 0;
    std::istringstream lines(input);
    for (std::string line; std::getline(lines, line);)
        if (line.find_first_not_of(" \t\r\n") != std::string::npos) ++requests;

    crumb::Protocol protocol;  // a new session for every input
    std::istringstream in(input);
    std::ostringstream out;
    protocol.Serve(in, out);

    std::size_t answers = 0;
    std::istringstream written(out.str());
    for (std::string line; std::getline(written, line); ++answers) {
        const auto answer = nlohmann::json::parse(line, nullptr, false);
        if (answer.is_discarded() || !answer.is_object() || !answer.contains("ok")) std::abort();
    }
    if (answers != requests) std::abort();
    return 0;
}
