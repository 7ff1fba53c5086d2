/*
 * Checks that a save which fails part-way leaves a good "cookie.dat" and that the next save works.
 * The first test wraps the real file system calls and fails them one at a time, through an
 * `Injection` that it shares with the `GameData` under test. The second fills a real, tiny file
 * system, in a child process because the mount needs a namespace of its own. Both end by loading
 * the directory into a fresh `GameData` to see what really reached the disk.
 */
#include "progress/GameData.h"

#include "model/Settings.h"
#include "progress/SaveFileFormat.h"
#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <set>
#include <string>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace crumb {
namespace {

using testing::Names;
using testing::ReadBytes;
using testing::TempDir;

// Makes the n-th file system call from the moment it is armed fail.
struct Injection {
    // Counted from 0; a negative value means disarmed.
    int failAt = -1;
    int count = 0;
    std::string failedStep;

    void Arm(int n) {
        failAt = n;
        count = 0;
        failedStep.clear();
    }
    // Leaves `failedStep` as it is, so the test can still read which call failed.
    void Disarm() { failAt = -1; }
    bool Fails(const char* step) {
        // While disarmed, calls are not even counted. After Arm(2) the calls see counts 0, 1 and
        // 2: the third fails, and later ones pass because the count has moved on. One arming thus
        // gives at most one failure.
        if (failAt < 0 || count++ != failAt) return false;
        failedStep = step;
        return true;
    }
};

// The lambdas copy `real` and the shared pointer, so they outlive this function and still see each
// later Arm. An injected failure skips the real call, except for close.
SaveFileCalls Injecting(std::shared_ptr<Injection> injection) {
    const auto real = SaveFileCalls::Real();
    SaveFileCalls calls;
    calls.openForWrite = [=](const std::filesystem::path& p, int& fd) {
        return injection->Fails("open") ? EIO : real.openForWrite(p, fd);
    };
    calls.write = [=](int fd, std::string_view bytes, std::size_t& written) {
        return injection->Fails("write") ? ENOSPC : real.write(fd, bytes, written);
    };
    calls.sync = [=](int fd) { return injection->Fails("sync") ? EIO : real.sync(fd); };
    calls.close = [=](int fd) {
        const int error = real.close(fd);  // the descriptor is gone even when close fails
        return injection->Fails("close") ? EIO : error;
    };
    calls.link = [=](const std::filesystem::path& a, const std::filesystem::path& b) {
        // EPERM is what Linux reports for a file system without hard links.
        return injection->Fails("link") ? EPERM : real.link(a, b);
    };
    calls.rename = [=](const std::filesystem::path& a, const std::filesystem::path& b) {
        return injection->Fails("rename") ? EIO : real.rename(a, b);
    };
    calls.syncDirectory = [=](const std::filesystem::path& d) {
        return injection->Fails("syncDirectory") ? EIO : real.syncDirectory(d);
    };
    calls.remove = [=](const std::filesystem::path& p) {
        return injection->Fails("remove") ? EIO : real.remove(p);
    };
    return calls;
}

// A leftover temporary file makes this false; a missing save or backup does not.
bool OnlySaveFilesIn(const std::filesystem::path& dir) {
    for (const auto& name : Names(dir))
        if (name != "cookie.dat" && name != "cookie.dat.bak") return false;
    return true;
}

TEST(SaveFailure, AFailureAtAnyStepKeepsTheLastGoodFileAndTheNextSaveWorks) {
    TempDir dir;
    testing::LogLines log;
    const Settings settings;
    const auto file = dir / "cookie.dat";
    auto injection = std::make_shared<Injection>();
    GameData data(dir.Path(), settings, Injecting(injection));
    ASSERT_TRUE(data.SavePlayerCoin(1));  // from here on each save also keeps a backup

    std::set<std::string> failedSteps;
    // Fails call 0, then call 1, and so on, until a save finishes without reaching call `n`. The
    // number of calls a save makes is therefore not written down here.
    for (int n = 0;; ++n) {
        const std::string before = ReadBytes(file);
        // Differs from the coin already on disk, so the old and the new file can be told apart.
        const int coin = 100 + n;
        injection->Arm(n);
        const bool saved = data.SavePlayerCoin(coin);
        injection->Disarm();
        const std::string step = injection->failedStep;
        if (step.empty()) {  // `n` is past the save's last call
            EXPECT_TRUE(saved);
            break;
        }
        SCOPED_TRACE("call " + std::to_string(n) + " (" + step + ") failed");
        failedSteps.insert(step);

        const std::string wanted = SaveFileFormat::Wrap(data.PrepareGameData());
        const std::string after = ReadBytes(file);
        // A failed rename may land in the first branch or the last: harmless when it only
        // concerned the backup, a failed save with the old file intact when it concerned the save
        // itself.
        if (saved) {
            // Only keeping the backup failed; the save itself went through.
            EXPECT_TRUE(step == "link" || step == "rename" || step == "remove");
            EXPECT_EQ(after, wanted);
        } else if (step == "syncDirectory") {
            // The new file is in place, only not yet safe from a power cut.
            EXPECT_EQ(after, wanted);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_NE(log.Text().find("Could not save"), std::string::npos);
        }
        EXPECT_TRUE(OnlySaveFilesIn(dir.Path()));

        // The same coin again, now with nothing failing: the earlier failure must leave nothing
        // behind that blocks a retry.
        EXPECT_TRUE(data.SavePlayerCoin(coin));
        const GameData reloaded(dir.Path(), settings);
        EXPECT_EQ(reloaded.GetPlayerCoin(), coin);
        EXPECT_EQ(reloaded.LoadNotice().kind, LoadNoticeKind::None);
    }
    // Proves that the loop hit each kind of call at least once; a step that the save stopped using
    // would show up here.
    EXPECT_EQ(failedSteps, (std::set<std::string>{"open", "write", "sync", "close", "link", "rename",
                                                  "syncDirectory", "remove"}));
}

// --- A real full disk ------------------------------------------------------

// Mounts a 64 KiB tmpfs on `dir` in a mount namespace of this process alone;
// an error text when this machine does not allow it.
std::string MountSmallTmpfs(const std::filesystem::path& dir) {
    if (::unshare(CLONE_NEWNS) != 0) {
        // Not root: a user namespace of our own may still allow it.
        const uid_t uid = ::getuid();
        // Both ids are read before the unshare, since in a new user namespace they are unmapped
        // and would read as the overflow id.
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "no mount namespace";
        // Without this, the kernel refuses an unprivileged write to gid_map. The maps then make
        // the user root inside: for uid 1000 the line is "0 1000 1", one id long.
        testing::WriteBytes("/proc/self/setgroups", "deny");
        testing::WriteBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        testing::WriteBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    // Stops mount events from spreading back to the parent namespace, where the tmpfs would
    // otherwise appear if "/" is shared.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "cannot make mounts private";
    if (::mount("crumb-test", dir.c_str(), "tmpfs", 0, "size=64k") != 0) return "cannot mount a tmpfs";
    return {};
}

// Fills the file system of `dir` to the last byte with one file.
void Fill(const std::filesystem::path& filler) {
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string block(4096, 'f');
    // A short write still counts as progress; the loop ends once nothing more is accepted.
    while (::write(fd, block.data(), block.size()) > 0) {}
    ::write(fd, "f", 1);
    ::close(fd);
}

// Runs in a child process; the empty text when all went well.
std::string SaveOnFullDisk(const std::filesystem::path& dir) {
    // The parent turns the "SKIP " prefix into a skipped test; any other text is a failure.
    if (const auto error = MountSmallTmpfs(dir); !error.empty()) return "SKIP " + error;
    testing::LogLines log;
    const Settings settings;
    GameData data(dir, settings);
    if (!data.SavePlayerCoin(1)) return "the first save failed";
    const std::string good = ReadBytes(dir / "cookie.dat");

    Fill(dir / "filler");
    // Larger than the one page that replacing the backup gives back.
    if (data.setFacebookID(std::string(20000, '7'))) return "a save on a full disk succeeded";
    if (ReadBytes(dir / "cookie.dat") != good) return "the failed save changed the file";
    if (!testing::OnlyFileStartingWith(dir, "cookie.dat.tmp").empty()) return "the temporary file was left behind";
    if (log.Text().find("No space left on device") == std::string::npos) return "no log line: " + log.Text();

    std::filesystem::remove(dir / "filler");
    // The failed call left the long id in memory, so this save of a coin has to write it as well,
    // which the reload below checks.
    if (!data.SavePlayerCoin(2)) return "the save after freeing space failed";
    const GameData reloaded(dir, settings);
    if (reloaded.GetPlayerCoin() != 2 || reloaded.getFacebookID().size() != 20000)
        return "the next save did not write everything";
    return {};
}

TEST(SaveFailure, AFullDiskKeepsTheLastGoodFileAndTheNextSaveWorks) {
    TempDir dir;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // Unsharing changes a process for good, so it happens in a child, and the mount goes away with
    // it. The child reports through the pipe and leaves by `_exit`, which skips the destructor of
    // `dir` that would delete the parent's directory.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        const std::string result = SaveOnFullDisk(dir.Path());
        ::write(fds[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string result;
    char buffer[512];
    // Reads until end of file, which comes only because the parent has closed its own write end.
    // Reading before waiting also keeps a long report from blocking the child on a full pipe.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Checked first, because a child that crashed before reporting also leaves an empty text,
    // which means success below.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child died";
    if (result.rfind("SKIP ", 0) == 0) GTEST_SKIP() << "no small tmpfs here (" << result.substr(5) << ")";
    EXPECT_EQ(result, "");
}

}  // namespace
}  // namespace crumb
