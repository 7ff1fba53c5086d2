/*
 * Keeps one data directory for the whole process, builds checked file paths inside it, and locks
 * it against other processes. Set comes first: until it succeeds, File and HoldForThisProcess log
 * an error and give nothing. All of them read the path through Current, and the lock is an object
 * that lives in a static until the process exits.
 */
#include "engine/DataDirectory.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace crumb {
namespace {

std::filesystem::path& Current() {
    static std::filesystem::path directory;
    return directory;
}

}  // namespace

bool DataDirectory::Set(const std::filesystem::path& directory) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(directory, ec);
    if (ec || directory.empty()) {
        Log().error("Cannot use data directory \"{}\": {}", directory.string(),
                    ec ? ec.message() : "no path given");
        return false;
    }
    // A directory that exists already is no error here, so the is_directory test below decides
    // whether the path is usable.
    std::filesystem::create_directories(absolute, ec);
    if (ec || !std::filesystem::is_directory(absolute, ec)) {
        Log().error("Cannot create data directory \"{}\": {}", absolute.string(),
                    ec ? ec.message() : "a file of that name is in the way");
        return false;
    }
    // Assigned only after every check, so a failed Set leaves the earlier path alone. Normalising
    // works on the text: "/a/./b/../c" becomes "/a/c".
    Current() = absolute.lexically_normal();
    return true;
}

const std::filesystem::path& DataDirectory::Path() { return Current(); }

bool DataDirectory::IsPlainFileName(std::string_view name) {
    // System calls stop at a NUL, so the name checked and the name opened would differ.
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path path{std::string(name)};
    if (path.has_root_name() || path.has_root_directory()) return false;
    // Whole components are compared: "saves/../x" is refused, "a..b" passes.
    for (const auto& part : path)
        if (part == "..") return false;
    // "saves/" ends in an empty component and "saves/." in ".", so both name a directory.
    const auto last = path.filename();
    return !last.empty() && last != ".";
}

std::optional<std::filesystem::path> DataDirectory::File(std::string_view name) {
    if (Current().empty()) {
        Log().error("No data directory is set; cannot reach \"{}\"", name);
        return std::nullopt;
    }
    if (!IsPlainFileName(name)) {
        Log().error("Refused data file name \"{}\": it must stay inside the data directory", name);
        return std::nullopt;
    }
    // Joining with an absolute path would drop the data directory, so the name check has to come
    // first.
    return Current() / std::filesystem::path{std::string(name)};
}

}  // namespace crumb

namespace crumb {

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
    const auto file = directory / std::filesystem::path(std::string(kFileName));
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and the lock with
    // it.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        problem_ = "cannot open \"" + file.string() + "\": " + std::strerror(errno);
        return;
    }
    int result;
    // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting; only an
    // interrupted call is repeated.
    do result = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        status_ = Status::Held;
        return;
    }
    // Copied now, because building the message and closing the file may change errno.
    const int error = errno;
    status_ = error == EWOULDBLOCK ? Status::InUse : Status::Failed;
    problem_ = error == EWOULDBLOCK ? "another game is using \"" + directory.string() + "\""
                                    : "cannot lock \"" + file.string() + "\": " + std::strerror(error);
    ::close(fd_);
    fd_ = -1;
}

// Closing releases the lock but leaves the file: if it were deleted, two processes could lock
// different files of the same name.
DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataDirectory::Hold DataDirectory::HoldForThisProcess() {
    static std::unique_ptr<DirectoryLock> held;
    // A second lock would open the file anew and conflict with our own, reporting InUse, so a held
    // one is kept. After a failure, a later call tries again.
    if (held && held->status() == DirectoryLock::Status::Held) return Hold::Held;
    if (Current().empty()) {
        Log().error("No data directory is set; there is nothing to hold");
        return Hold::Failed;
    }
    held = std::make_unique<DirectoryLock>(Current());
    switch (held->status()) {
    case DirectoryLock::Status::Held: return Hold::Held;
    case DirectoryLock::Status::InUse:
        Log().error("The data directory \"{}\" is in use by another Crumbellia", Current().string());
        return Hold::InUse;
    case DirectoryLock::Status::Failed: break;
    }
    Log().error("Cannot hold the data directory: {}", held->problem());
    return Hold::Failed;
}

}  // namespace crumb
