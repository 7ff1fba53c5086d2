#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

namespace crumb {

// The few file calls that replacing a file in the data directory makes, as a
// table so a test can make any single one of them fail. Every call returns 0
// on success or an errno value.
struct FileSystem {
    // Creates `path` for writing and stores the descriptor in `fd`; EEXIST
    // when anything is there already, a file or a link, which is never
    // followed or truncated.
    std::function<int(const std::filesystem::path& path, int& fd)> openForWrite;
    // Writes some of `bytes`; stores how many in `written`.
    std::function<int(int fd, std::string_view bytes, std::size_t& written)> write;
    std::function<int(int fd)> sync;
    std::function<int(int fd)> close;
    // A second name for an existing file (the save file's backup is one).
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> link;
    std::function<int(const std::filesystem::path& from, const std::filesystem::path& to)> rename;
    std::function<int(const std::filesystem::path& directory)> syncDirectory;
    std::function<int(const std::filesystem::path& path)> remove;

    // The POSIX calls; new files get `permissions` (before the umask).
    static FileSystem Real(unsigned permissions = 0644);
};

// Replaces `target` with `bytes` so that a reader, a crash or a power cut
// finds either the whole old file or the whole new one: write a new
// temporary file of a name of its own beside it, sync it, rename it over the
// target, sync the directory.
// On failure logs one line naming the step, leaves the old file as it was,
// removes the temporary and returns false. (If only the final directory sync
// fails the new file is already in place but may not survive a power cut;
// that is reported as a failure too, so the caller tries again later.)
bool ReplaceFileAtomically(const FileSystem& fs, const std::filesystem::path& target,
                           std::string_view bytes);

// A temporary file name beside `target` that no other call of this process
// gives: "<target>.tmp-<process>-<count>-<random>".
std::filesystem::path TemporaryFileFor(const std::filesystem::path& target);

// Removes every "<target>.tmp..." beside `target`: what writes cut short by
// a crash left behind (links are removed, never followed). Only one game
// uses a data directory at a time, so none of them is being written.
void RemoveLeftoverTemporaries(const FileSystem& fs, const std::filesystem::path& target);

}  // namespace crumb
