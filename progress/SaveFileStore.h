#pragma once

#include "progress/SaveFileCalls.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace crumb {

// The save file on disk, its backup and the files they are written through.
//
// A write never touches the save file in place. The new bytes go to a
// temporary file beside it, which is synced and then renamed over the save
// file, and the directory is synced; a crash or a full disk at any moment
// leaves either the whole old file or the whole new one. Before each write the
// current file is kept as the backup (a second name for it, so it costs no
// copy), so one good earlier state survives even damage that comes later.
class SaveFileStore {
public:
    // Larger files are not read: no save of this game comes near it.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    explicit SaveFileStore(std::filesystem::path file, SaveFileCalls calls = SaveFileCalls::Real());

    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path BackupFile() const;
    std::filesystem::path BackupTemporaryFile() const;

    enum class ReadStatus { Missing, Read, Unreadable };
    struct Contents {
        ReadStatus status = ReadStatus::Missing;
        std::string bytes;
        std::string error;  // for Unreadable
    };
    static Contents Read(const std::filesystem::path& path);

    // Makes `bytes` the save file. On failure logs one line naming the step,
    // removes the temporary file and returns false; the save file is then
    // still the old one, except when only the final directory sync failed:
    // the new file is in place but may not survive a power cut, which is
    // reported as a failure too.
    bool Replace(std::string_view bytes);

    // Renames a damaged file to "<name>.damaged-<UTC date-time>" (with "-2",
    // "-3", ... when that is taken), so that nothing ever overwrites it. The
    // new path, or empty (logged) when the rename failed.
    std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& damaged);

    // Removes what a write cut short by a crash left behind.
    void RemoveTemporaries();

private:
    void RefreshBackup();

    std::filesystem::path file_;
    SaveFileCalls calls_;
};

}  // namespace crumb
