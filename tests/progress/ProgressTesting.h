#pragma once

#include "tests/support/LogLines.h"

#include "engine/Log.h"
#include "progress/SaveFileCalls.h"


#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace crumb::testing {

// A fresh directory, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "crumb-progress-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed";
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes from hex pairs, spaces ignored: "00 01 FF".
inline std::string Hex(std::string_view hex) {
    std::string bytes;
    std::string pair;
    for (char c : hex) {
        if (c == ' ' || c == '\n') continue;
        pair.push_back(c);
        if (pair.size() == 2) {
            bytes.push_back(static_cast<char>(std::stoi(pair, nullptr, 16)));
            pair.clear();
        }
    }
    return bytes;
}

// The names in a directory, sorted.
inline std::vector<std::string> Names(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The one file in `directory` whose name starts with `prefix`, or empty.
inline std::filesystem::path OnlyFileStartingWith(const std::filesystem::path& directory,
                                                   std::string_view prefix) {
    std::filesystem::path found;
    int count = 0;
    for (const auto& name : Names(directory))
        if (name.rfind(prefix, 0) == 0) {
            found = directory / name;
            ++count;
        }
    return count == 1 ? found : std::filesystem::path{};
}

// The real calls without the syncs: for tests that do not cut the power, a
// sync only costs time.
inline SaveFileCalls CallsWithoutSync() {
    auto calls = SaveFileCalls::Real();
    calls.sync = [](int) { return 0; };
    calls.syncDirectory = [](const std::filesystem::path&) { return 0; };
    return calls;
}


}  // namespace crumb::testing
