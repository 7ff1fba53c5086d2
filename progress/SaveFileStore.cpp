/*
 * Reads, replaces and sets aside the save file and its backup, whose names come from adding
 * suffixes to one path. A write goes through Replace, which first gives the current file a second
 * name as the backup and only then swaps in the new bytes. The steps that change the disk go
 * through calls_, whose link and rename return an errno value, 0 for success, while Read goes
 * straight to the standard library.
 */
#include "progress/SaveFileStore.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

namespace crumb {
namespace {

// Appends to the file name itself, with no separator: "cookie.dat" and ".bak" give
// "cookie.dat.bak" in the same directory, so a rename between the two stays within one directory.
std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
    path += std::string(suffix);
    return path;
}

int Retry(const std::function<int()>& call) {
    int error;
    do error = call();
    while (error == EINTR);
    return error;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

SaveFileStore::SaveFileStore(std::filesystem::path file, SaveFileCalls calls)
    : file_(std::move(file)), calls_(std::move(calls)) {}

std::filesystem::path SaveFileStore::BackupFile() const { return WithSuffix(file_, ".bak"); }
std::filesystem::path SaveFileStore::BackupTemporaryFile() const {
    return WithSuffix(file_, ".bak.tmp");
}

SaveFileStore::Contents SaveFileStore::Read(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // Tested before ec, because a missing file may set ec as well; the other order could report a
    // first run as Unreadable.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec) return {ReadStatus::Unreadable, {}, ec.message()};
    if (!std::filesystem::is_regular_file(status)) return {ReadStatus::Unreadable, {}, "not a regular file"};
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return {ReadStatus::Unreadable, {}, ec.message()};
    // Checked before the read, so an oversized file is not loaded into memory; exactly 16777216
    // bytes still passes.
    if (size > kMaxFileBytes) return {ReadStatus::Unreadable, {}, "larger than any save file"};

    std::ifstream in(path, std::ios::binary);
    if (!in) return {ReadStatus::Unreadable, {}, std::strerror(errno)};
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return {ReadStatus::Unreadable, {}, "read error"};
    return {ReadStatus::Read, std::move(bytes), {}};
}

bool SaveFileStore::Replace(std::string_view bytes) {
    RefreshBackup();
    return ReplaceFileAtomically(calls_, file_, bytes);
}

void SaveFileStore::RefreshBackup() {
    const auto backupTemporary = BackupTemporaryFile();
    // A link cannot take a name that exists, so a leftover temporary has to go first. The rename
    // below can replace a name, and puts the new backup in place in one step.
    calls_.remove(backupTemporary);
    const int linkError = calls_.link(file_, backupTemporary);
    if (linkError == ENOENT) return;  // nothing saved yet
    const int renameError = linkError ? 0 : Retry([&] { return calls_.rename(backupTemporary, BackupFile()); });
    if (linkError || renameError) {
        // The save itself matters more: the older backup stays, and the
        // write goes on.
        Log().warn("Could not keep a backup of \"{}\": {}", file_.string(),
                   std::strerror(linkError ? linkError : renameError));
        // Only a failed rename leaves a temporary to remove; after a failed link none was made.
        if (renameError) calls_.remove(backupTemporary);
    }
}

std::optional<std::filesystem::path> SaveFileStore::MoveAside(const std::filesystem::path& damaged) {
    auto base = WithSuffix(damaged, ".damaged-");
    base += UtcStamp();
    auto target = base;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec) && n < 1000; ++n) {
        // Built from base each time, so the third name tried ends in "-3" and not in "-2-3".
        target = WithSuffix(base, "-");
        target += std::to_string(n);
    }
    if (const int error = Retry([&] { return calls_.rename(damaged, target); })) {
        Log().error("Could not move the damaged file \"{}\" aside: {}", damaged.string(),
                    std::strerror(error));
        return std::nullopt;
    }
    calls_.syncDirectory(damaged.parent_path());
    Log().warn("Moved the damaged file \"{}\" aside to \"{}\"", damaged.string(), target.string());
    return target;
}

void SaveFileStore::RemoveTemporaries() {
    RemoveLeftoverTemporaries(calls_, file_);         // "cookie.dat.tmp..."
    RemoveLeftoverTemporaries(calls_, BackupFile());  // "cookie.dat.bak.tmp"
}

}  // namespace crumb
