/*
 * Exercises the atomic replacement of a file, on the real disk and with single file operations
 * made to fail. FileSystem is a set of replaceable functions, so a test takes the real set, swaps
 * one function and passes it on. Each test then looks at three things as needed: the returned
 * flag, the bytes in the target and the names left in the directory. Up to the rename, a failure
 * must leave the old file whole; after it, the new content stays.
 */
#include "engine/DataDirectoryFileSystem.h"

#include "tests/engine/DataDirectoryTesting.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

namespace crumb {
namespace {

using testing::LogLines;
using testing::ReadFile;
using testing::TempDir;

// The two texts differ in content and length, so a partly written or mixed file equals neither.
const std::string kOld = "{\n  \"old\": true\n}\n";
const std::string kNew = "{\n  \"new\": true, \"longer\": \"than the old text\"\n}\n";

// One way to fail: breakIt replaces a single function of the set it is given and leaves the rest
// working, so the steps before the broken one really happen.
struct BrokenStep {
    const char* name;
    const char* logged;  // the step the log line names
    std::function<void(FileSystem&)> breakIt;
};

// Each step fails the way a real disk would: the write after taking part of
// the bytes, the close after really closing.
std::vector<BrokenStep> BrokenSteps() {
    // Captured by value in the closures below, which outlive this function and still need the real
    // operations.
    const FileSystem real = FileSystem::Real();
    return {
        {"create", "creating the temporary file",
         [](FileSystem& fs) { fs.openForWrite = [](const auto&, int&) { return EACCES; }; }},
        {"write", "writing the temporary file",
         [real](FileSystem& fs) {
             // The first call really writes five bytes and later ones report a full disk, so a
             // partial temporary file exists when the failure strikes. The counter lives in the
             // closure and starts at zero each time breakIt runs.
             fs.write = [real, calls = 0](int fd, std::string_view bytes, std::size_t& written) mutable {
                 if (calls++ == 0) return real.write(fd, bytes.substr(0, 5), written);
                 return ENOSPC;
             };
         }},
        {"flush", "flushing the temporary file",
         [](FileSystem& fs) { fs.sync = [](int) { return EIO; }; }},
        {"close", "closing the temporary file",
         [real](FileSystem& fs) { fs.close = [real](int fd) { real.close(fd); return EIO; }; }},
        {"rename", "renaming the temporary file over the old one",
         [](FileSystem& fs) { fs.rename = [](const auto&, const auto&) { return EXDEV; }; }},
    };
}

TEST(ReplaceFileAtomically, WritesANewFileAndReplacesAnOldOne) {
    TempDir temp;
    const auto target = temp / "prefs.json";
    ASSERT_TRUE(ReplaceFileAtomically(FileSystem::Real(), target, kOld));
    EXPECT_EQ(ReadFile(target), kOld);
    ASSERT_TRUE(ReplaceFileAtomically(FileSystem::Real(), target, kNew));
    EXPECT_EQ(ReadFile(target), kNew);
    // Empty content is a valid replacement and must leave an empty file, not the previous text.
    ASSERT_TRUE(ReplaceFileAtomically(FileSystem::Real(), target, ""));
    EXPECT_EQ(ReadFile(target), "");
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"});
}

TEST(ReplaceFileAtomically, AFailingStepKeepsTheOldFileAndRemovesTheTemporary) {
    for (const auto& step : BrokenSteps()) {
        SCOPED_TRACE(step.name);
        // A new directory for each step keeps leftovers of one failure from reaching the next.
        TempDir temp;
        const auto target = temp / "prefs.json";
        testing::WriteFile(target, kOld);
        FileSystem fs = FileSystem::Real();
        step.breakIt(fs);
        // Capturing begins after the preparations, so the single line expected below comes from
        // the replacement itself.
        LogLines log;

        EXPECT_FALSE(ReplaceFileAtomically(fs, target, kNew));

        EXPECT_EQ(ReadFile(target), kOld);
        EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"});
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find(step.logged), std::string::npos) << log.Lines()[0];
        EXPECT_NE(log.Lines()[0].find("prefs.json"), std::string::npos) << log.Lines()[0];
    }
}

TEST(ReplaceFileAtomically, AFailedDirectorySyncIsReportedThoughTheNewFileIsInPlace) {
    TempDir temp;
    const auto target = temp / "prefs.json";
    testing::WriteFile(target, kOld);
    FileSystem fs = FileSystem::Real();
    // The directory is synced after the rename. A false result therefore does not prove that the
    // old file is still there: here the new one is in place but may not survive a power loss.
    fs.syncDirectory = [](const auto&) { return EIO; };
    LogLines log;

    EXPECT_FALSE(ReplaceFileAtomically(fs, target, kNew));
    EXPECT_EQ(ReadFile(target), kNew);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(ReplaceFileAtomically, ShortAndInterruptedWritesStillWriteEveryByte) {
    TempDir temp;
    const auto target = temp / "prefs.json";
    FileSystem fs = FileSystem::Real();
    const FileSystem real = FileSystem::Real();
    // Each successful call takes at most two bytes and every third call is interrupted before
    // writing. The 49 bytes of kNew need 25 successful writes, each continuing where the last one
    // stopped; resending from the start would repeat the opening bytes.
    fs.write = [real, calls = 0](int fd, std::string_view bytes, std::size_t& written) mutable {
        if (++calls % 3 == 0) return EINTR;
        return real.write(fd, bytes.substr(0, 2), written);
    };
    ASSERT_TRUE(ReplaceFileAtomically(fs, target, kNew));
    EXPECT_EQ(ReadFile(target), kNew);
}

TEST(ReplaceFileAtomically, AWriteThatNeverProgressesFailsInsteadOfLooping) {
    TempDir temp;
    const auto target = temp / "prefs.json";
    testing::WriteFile(target, kOld);
    FileSystem fs = FileSystem::Real();
    // Reports success with nothing written. A loop that waited for the remaining bytes without
    // checking progress would never return.
    fs.write = [](int, std::string_view, std::size_t& written) { written = 0; return 0; };
    LogLines log;
    EXPECT_FALSE(ReplaceFileAtomically(fs, target, kNew));
    EXPECT_EQ(ReadFile(target), kOld);
    EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json"});
}

}  // namespace
}  // namespace crumb
