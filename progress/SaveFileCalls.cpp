/*
 * Fills the table of file calls with their POSIX versions. The entries report 0 for success or the
 * errno value of the failure, which lets callers compare against codes such as EINTR and ENOENT
 * without touching errno themselves.
 */
#include "progress/SaveFileCalls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace crumb {
namespace {

// Pass the result straight from the call: errno means something only after a failure, and a later
// call may change it.
int ErrnoOr0(int result) { return result == 0 ? 0 : errno; }

}  // namespace

SaveFileCalls SaveFileCalls::Real() {
    SaveFileCalls calls;
    calls.openForWrite = [](const std::filesystem::path& path, int& fd) {
        // Progress is the player's own: readable by this user only.
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        return fd >= 0 ? 0 : errno;
    };
    calls.write = [](int fd, std::string_view bytes, std::size_t& written) {
        // A short write counts as success, so the caller must look at `written` and send the
        // remaining bytes itself.
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        written = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n >= 0 ? 0 : errno;
    };
    calls.sync = [](int fd) { return ErrnoOr0(::fsync(fd)); };
    calls.close = [](int fd) { return ErrnoOr0(::close(fd)); };
    // Unlike rename, link fails with EEXIST when the target name is already taken.
    calls.link = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        return ErrnoOr0(::link(from.c_str(), to.c_str()));
    };
    calls.rename = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        return ErrnoOr0(std::rename(from.c_str(), to.c_str()));
    };
    calls.syncDirectory = [](const std::filesystem::path& directory) {
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // The fsync result is kept before closing, since close may overwrite errno.
        const int error = ErrnoOr0(::fsync(fd));
        ::close(fd);
        return error;
    };
    calls.remove = [](const std::filesystem::path& path) { return ErrnoOr0(::unlink(path.c_str())); };
    return calls;
}

}  // namespace crumb
