/*
 * Checks that the data directory is set up as an absolute path, that file names resolve only to
 * places inside it, and that one holder at a time can lock it. The directory is state behind
 * static calls and outlives a test, so each test that reads it first calls Set on its own
 * temporary directory. Refusals are checked by result and by the number of log lines. The lock
 * tests pass their path straight to the lock and never call Set.
 */
#include "engine/DataDirectory.h"

#include "tests/engine/DataDirectoryTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

using testing::LogLines;
using testing::TempDir;

TEST(DataDirectory, SetCreatesMissingDirectoriesAndMakesThePathAbsolute) {
    TempDir temp;
    const auto nested = temp / "a/b/c";
    ASSERT_TRUE(DataDirectory::Set(nested));
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(DataDirectory::Path(), nested);

    // The working directory belongs to the whole process, so it is put back before the assertion:
    // a failing ASSERT returns at once and would leave later tests in a deleted directory.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    const bool setRelative = DataDirectory::Set("relative/dir");
    std::filesystem::current_path(before);
    ASSERT_TRUE(setRelative);
    EXPECT_EQ(DataDirectory::Path(), temp / "relative/dir");
    EXPECT_EQ(*DataDirectory::File("prefs.json"), temp / "relative/dir/prefs.json");
}

TEST(DataDirectory, SetFailsWithALogLineAndKeepsThePreviousDirectory) {
    TempDir temp;
    ASSERT_TRUE(DataDirectory::Set(temp / "good"));
    testing::WriteFile(temp / "plain-file", "x");
    LogLines log;

    EXPECT_FALSE(DataDirectory::Set(temp / "plain-file"));
    // No directory can be made beneath a plain file, so creating the missing parents fails here.
    EXPECT_FALSE(DataDirectory::Set(temp / "plain-file/below"));
    EXPECT_FALSE(DataDirectory::Set(""));

    EXPECT_EQ(DataDirectory::Path(), temp / "good");
    EXPECT_EQ(log.Lines().size(), 3u);
}

TEST(DataDirectory, FileRefusesNamesThatLeaveTheDirectory) {
    TempDir temp;
    ASSERT_TRUE(DataDirectory::Set(temp.Path()));
    struct Case {
        std::string name;
        bool accepted;
    };
    // The explicit length 15 (10 + the NUL + 4) keeps the embedded NUL; without it the string
    // would end at "prefs.json", an accepted name.
    const Case cases[] = {
        {"prefs.json", true},
        {"saves/cookie.dat", true},
        {".hidden", true},
        {"two..dots", true},
        {"", false},
        {"/etc/passwd", false},
        {"../outside", false},
        {"saves/../../outside", false},
        {"saves/..", false},
        {".", false},
        {"saves/", false},
        {std::string("prefs.json\0.png", 15), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name: \"" + c.name + "\"");
        // A fresh collector for each name keeps the count at 0 or 1 instead of adding up over the
        // cases.
        LogLines log;
        const auto file = DataDirectory::File(c.name);
        EXPECT_EQ(file.has_value(), c.accepted);
        if (file) {
            EXPECT_EQ(*file, temp / c.name);
        }
        EXPECT_EQ(log.Lines().size(), c.accepted ? 0u : 1u);
    }
}

// Two games on one directory overwrote each other's progress: the second
// finds it held. flock locks conflict between two opens in one process too.
TEST(DirectoryLock, ASecondHolderFindsTheDirectoryInUseUntilTheFirstLetsGo) {
    TempDir temp;
    {
        DirectoryLock first(temp.Path());
        ASSERT_EQ(first.status(), DirectoryLock::Status::Held) << first.problem();
        DirectoryLock second(temp.Path());
        EXPECT_EQ(second.status(), DirectoryLock::Status::InUse);
        EXPECT_NE(second.problem().find("another game is using"), std::string::npos) << second.problem();
    }
    DirectoryLock afterwards(temp.Path());
    EXPECT_EQ(afterwards.status(), DirectoryLock::Status::Held);

    // A missing directory reports Failed, not InUse, so callers can tell the two apart.
    DirectoryLock nowhere(temp / "missing");
    EXPECT_EQ(nowhere.status(), DirectoryLock::Status::Failed);
    EXPECT_FALSE(nowhere.problem().empty());
}

}  // namespace
}  // namespace crumb
