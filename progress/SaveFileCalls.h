#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace crumb {

// The file system calls the save file makes while it writes, as a table so a
// test can make any one of them fail. Each returns 0 or an errno value.
struct SaveFileCalls {
    // Creates or truncates `path` for writing; stores the descriptor in `fd`.
    std::function<int(const std::filesystem::path& path, int& fd)> openForWrite;
    // Writes some of `bytes`; stores how many in `written`.
    std::function<int(int fd, std::string_view bytes, std::size_t& written)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd)> close;
    // A second name for an existing file.
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> link;
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
    std::function<int(const std::filesystem::path& directory)> syncDirectory;
    std::function<int(const std::filesystem::path& path)> remove;

    // The POSIX calls.
    static SaveFileCalls Real();
};

}  // namespace crumb
