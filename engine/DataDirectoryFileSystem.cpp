/*
 * Replaces files through a table of file calls, each giving 0 or an errno value.
 * ReplaceFileAtomically opens a fresh temporary, writes, syncs and closes it, renames it over the
 * target and then syncs the directory. The first error stops the sequence and reaches the log with
 * the name of its step. RemoveLeftoverTemporaries relies on the name pattern that TemporaryFileFor
 * builds, so the two must change together.
 */
#include "engine/DataDirectoryFileSystem.h"

#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>

namespace crumb {
namespace {

// The call has already run as the argument, so errno is still its own; after a success errno means
// nothing and is not read.
int ErrnoOr0(int result) { return result == 0 ? 0 : errno; }

// Used for opening and syncing, but not for close: after an interrupted close the descriptor may
// be gone already, and its number reused.
int RetryOnInterrupt(const std::function<int()>& call) {
    int error;
    do error = call();
    while (error == EINTR);
    return error;
}

// A write may take only part of the bytes: if 4 of 10 are written, the next round offers the other
// 6.
int WriteAll(const FileSystem& fs, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        std::size_t written = 0;
        const int error = fs.write(fd, bytes, written);
        if (error == EINTR) continue;
        if (error != 0) return error;
        if (written == 0) return EIO;  // a write that never progresses would loop forever
        // Removing more than the view holds is undefined, so a table that reports too large a
        // count is capped.
        bytes.remove_prefix(std::min(written, bytes.size()));
    }
    return 0;
}

bool Fail(const std::filesystem::path& target, const char* step, int error) {
    Log().error("Could not save \"{}\": {} failed: {}", target.string(), step, std::strerror(error));
    return false;
}

}  // namespace

FileSystem FileSystem::Real(unsigned permissions) {
    FileSystem fs;
    fs.openForWrite = [permissions](const std::filesystem::path& path, int& fd) {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    static_cast<mode_t>(permissions));
        return fd >= 0 ? 0 : errno;
    };
    fs.write = [](int fd, std::string_view bytes, std::size_t& written) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        // A result of -1 cast to an unsigned size would become a huge count.
        written = n > 0 ? static_cast<std::size_t>(n) : 0;
        return n >= 0 ? 0 : errno;
    };
    fs.sync = [](int fd) { return ErrnoOr0(::fsync(fd)); };
    fs.close = [](int fd) { return ErrnoOr0(::close(fd)); };
    fs.link = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        return ErrnoOr0(::link(from.c_str(), to.c_str()));
    };
    fs.rename = [](const std::filesystem::path& from, const std::filesystem::path& to) {
        return ErrnoOr0(std::rename(from.c_str(), to.c_str()));
    };
    fs.syncDirectory = [](const std::filesystem::path& directory) {
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // The error is taken before close, which may overwrite errno.
        const int error = ErrnoOr0(::fsync(fd));
        ::close(fd);
        return error;
    };
    fs.remove = [](const std::filesystem::path& path) { return ErrnoOr0(::unlink(path.c_str())); };
    return fs;
}

std::filesystem::path TemporaryFileFor(const std::filesystem::path& target) {
    static std::atomic<unsigned> count{0};
    // Process id and count tell apart the names made by this process. The salt, mixed with the
    // clock, makes a clash unlikely with leftovers of an earlier process that had the same id.
    static const std::uint32_t salt = [] {
        std::random_device device;
        return static_cast<std::uint32_t>(device());
    }();
    const auto now = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    auto temporary = target;
    // Appends to the file name itself, where "/" would start a new component. The temporary thus
    // stays in the target's directory, as rename cannot cross file systems.
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++count) + "-" +
                 std::to_string(salt ^ now);
    return temporary;
}

void RemoveLeftoverTemporaries(const FileSystem& fs, const std::filesystem::path& target) {
    // A bare file name has an empty parent path, which cannot be opened as a directory.
    const auto directory = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    const std::string prefix = target.filename().string() + ".tmp";
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // ENOENT means the file is gone already, which is what was wanted.
        if (const int error = fs.remove(it->path()); error != 0 && error != ENOENT)
            Log().warn("Could not remove the leftover \"{}\": {}", it->path().string(), std::strerror(error));
    }
}

bool ReplaceFileAtomically(const FileSystem& fs, const std::filesystem::path& target,
                           std::string_view bytes) {
    // A name taken already (a leftover, a link planted there) is never
    // written through: the next name is tried.
    std::filesystem::path temporary;
    int fd = -1;
    // Starts as EEXIST so that the loop runs at least once. Only a taken name leads to another
    // try, eight in all; any other error ends the loop.
    int openError = EEXIST;
    for (int attempt = 0; attempt < 8 && openError == EEXIST; ++attempt) {
        temporary = TemporaryFileFor(target);
        openError = RetryOnInterrupt([&] { return fs.openForWrite(temporary, fd); });
    }
    if (openError) return Fail(target, "creating the temporary file", openError);

    // Results of the clean-up calls are ignored, so the log names the step that failed first.
    const auto abandon = [&](const char* step, int error, bool closeFirst) {
        if (closeFirst) fs.close(fd);
        fs.remove(temporary);
        return Fail(target, step, error);
    };
    if (int error = WriteAll(fs, fd, bytes)) return abandon("writing the temporary file", error, true);
    // The data must reach the disk before the rename does, or a power cut could leave the target's
    // name on an incomplete file.
    if (int error = RetryOnInterrupt([&] { return fs.sync(fd); }))
        return abandon("flushing the temporary file", error, true);
    // A failed close can report a delayed write error, so it counts too. The
    // descriptor is released either way and must not be closed twice.
    if (int error = fs.close(fd)) return abandon("closing the temporary file", error, false);
    if (int error = fs.rename(temporary, target))
        return abandon("renaming the temporary file over the old one", error, false);

    const auto directory = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // The rename is itself a change to the directory and lasts only once that is synced. Nothing
    // is abandoned here, since the temporary name no longer exists.
    if (int error = fs.syncDirectory(directory)) {
        Log().error("Saved \"{}\", but syncing its directory failed: {}; it may not survive a power cut",
                    target.string(), std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace crumb
