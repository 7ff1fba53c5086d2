/*
 * Checks a key-value store that lives in memory and is saved as one JSON file, largely by setting
 * values, saving, and reading them back through a second store built from the same path. Other
 * tests plant a damaged, oversized or unreadable file first, then examine the directory, the log
 * and the values. Saves can run through a table of file functions that counts opens and can fail
 * the rename. The last tests attach a store to the frame loop and install one for the whole game.
 * A fake clock must be installed before a damaged file is opened, because the moved file is named
 * after the time.
 */
#include "engine/Preferences.h"

#include "engine/Game.h"
#include "engine/PreferencesSaving.h"
#include "engine/headless/HeadlessBackend.h"

#include "engine/WallClock.h"
#include "tests/engine/DataDirectoryTesting.h"

#include <gtest/gtest.h>

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace crumb {
namespace {

using testing::LogLines;
using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// `lead`, then `open` `depth` times, `inner`, and `close` as many times.
std::string Nested(std::string_view lead, std::string_view open, std::string_view inner, std::string_view close,
                   int depth) {
    std::string text(lead);
    for (int k = 0; k < depth; ++k) text += open;
    text += inner;
    for (int k = 0; k < depth; ++k) text += close;
    return text;
}
std::string Nested(std::string_view open, std::string_view inner, std::string_view close, int depth) {
    return Nested("", open, inner, close, depth);
}

// Each test has its own temporary directory, and the preferences file does not exist until the
// test writes it or saves.
class PreferencesTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return temp_ / "prefs.json"; }
    // Builds a fresh store from the disk, so whatever it returns has been through the file and not
    // just through another store's memory.
    Preferences Reopened() const { return Preferences(File()); }

    TempDir temp_;
};

TEST_F(PreferencesTest, MissingKeysYieldTheGivenDefault) {
    Preferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("music_on"));
    EXPECT_EQ(prefs.GetInt("music_on"), 0);
    EXPECT_EQ(prefs.GetInt("string_life", 5), 5);
    EXPECT_EQ(prefs.GetFloat("timeShowAdsPurchaseFinal", 90.0f), 90.0f);
    EXPECT_EQ(prefs.GetString("dailymission.dat"), "");
    EXPECT_EQ(prefs.GetString("string_exit_date_time", "none"), "none");
}

TEST_F(PreferencesTest, EveryTypeRoundTripsExactlyThroughTheFile) {
    // Chosen for values that a short decimal form or a plain JSON number would lose: the smallest
    // denormal, the infinities, negative zero and the float just above 1.
    const float floats[] = {0.1f, 1.0f / 3.0f, -0.0f, 90.0f, 16777216.0f,
                            std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::nextafter(1.0f, 2.0f)};
    const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
    // The text with a zero byte passes its length, 3 + 1 + 6 = 10, or it would end at "nul".
    const std::string texts[] = {"", "Zoë mag Plätzchen 🍪 日本語", "quote \" backslash \\ slash /",
                                 "lines\nand\ttabs\r\n", std::string("nul\0inside", 10),
                                 R"({"missions":[1,2,3]})", "2026-12-23 10:15:30"};
    {
        Preferences prefs(File());
        for (std::size_t n = 0; n < std::size(floats); ++n) prefs.SetFloat("float" + std::to_string(n), floats[n]);
        for (std::size_t n = 0; n < std::size(ints); ++n) prefs.SetInt("int" + std::to_string(n), ints[n]);
        for (std::size_t n = 0; n < std::size(texts); ++n) prefs.SetString("text" + std::to_string(n), texts[n]);
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs = Reopened();
    for (std::size_t n = 0; n < std::size(floats); ++n) {
        SCOPED_TRACE("float " + std::to_string(floats[n]));
        // Compares bits because == holds for 0.0f and -0.0f alike. The default of 42 is not among
        // the saved values, so a lost key cannot pass for a match.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("float" + std::to_string(n), 42.0f)),
                  std::bit_cast<std::uint32_t>(floats[n]));
    }
    for (std::size_t n = 0; n < std::size(ints); ++n)
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(n), 42), ints[n]);
    for (std::size_t n = 0; n < std::size(texts); ++n)
        EXPECT_EQ(prefs.GetString("text" + std::to_string(n), "?"), texts[n]);

    // NaN is tested apart from the list since its exact bits need not survive, just the fact that
    // it is not a number.
    Preferences withNan(File());
    withNan.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(withNan.Save());
    EXPECT_TRUE(std::isnan(Reopened().GetFloat("nan")));
}

TEST_F(PreferencesTest, KeysWithOddCharactersStayApart) {
    // Neighbours differ by case, by a trailing space or by what follows a zero byte. Cutting keys
    // at that byte would merge "nul\0key" with "nul".
    const std::string keys[] = {"", " ", "music_on", "Music_On", "music_on ", "a.b/c\\d",
                                "\"quoted\"", "tab\tkey", std::string("nul\0key", 7), std::string("nul", 3),
                                "ключ", "🍪"};
    {
        Preferences prefs(File());
        // The numbers start at 100, so a missing key, which reads as 0, shows up, and so do two
        // keys that share one entry.
        for (std::size_t n = 0; n < std::size(keys); ++n) prefs.SetInt(keys[n], int(n) + 100);
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs = Reopened();
    for (std::size_t n = 0; n < std::size(keys); ++n) {
        SCOPED_TRACE("key \"" + keys[n] + "\"");
        EXPECT_TRUE(prefs.HasKey(keys[n]));
        EXPECT_EQ(prefs.GetInt(keys[n]), int(n) + 100);
    }
}

TEST_F(PreferencesTest, AKeyHoldsOneTypeAndReadingAnotherTypeYieldsTheDefault) {
    {
        Preferences prefs(File());
        prefs.SetInt("string_life", 3);
        prefs.SetFloat("string_timer", 3.0f);
        // Setting a key again with another type replaces the old entry, so after the reload
        // "changes" has no int left to read.
        prefs.SetInt("changes", 7);
        prefs.SetString("changes", "now text");
        ASSERT_TRUE(prefs.Save());
    }
    const Preferences prefs = Reopened();
    EXPECT_EQ(prefs.GetInt("string_life", -1), 3);
    // The stored int 3 is not converted to 3.0f; a key of another type reads as if it were
    // missing.
    EXPECT_EQ(prefs.GetFloat("string_life", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetFloat("string_timer", -1.0f), 3.0f);
    EXPECT_EQ(prefs.GetInt("string_timer", -1), -1);
    EXPECT_EQ(prefs.GetString("changes"), "now text");
    EXPECT_EQ(prefs.GetInt("changes", -1), -1);
}

TEST_F(PreferencesTest, DeletedKeysStayDeletedAfterSaving) {
    {
        Preferences prefs(File());
        prefs.SetInt("keep", 1);
        prefs.SetInt("drop", 2);
        prefs.SetString("drop too", "x");
        prefs.DeleteKey("drop");
        // Deleting a key that was never set must do no harm to the save that follows.
        prefs.DeleteKey("never there");
        ASSERT_TRUE(prefs.Save());
    }
    Preferences prefs = Reopened();
    EXPECT_TRUE(prefs.HasKey("keep"));
    EXPECT_FALSE(prefs.HasKey("drop"));
    EXPECT_TRUE(prefs.HasKey("drop too"));

    // The store was loaded with keys and ends up empty, and the save still has to write that
    // emptiness over the old file.
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("keep"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(Reopened().HasKey("keep"));
}

TEST_F(PreferencesTest, TextThatIsNotUtf8IsRefusedAndTheKeyKept) {
    Preferences prefs(File());
    prefs.SetString("name", "Zoë");
    // Starts capturing after the valid name is set, so the count below covers the refused calls
    // alone.
    LogLines log;
    const std::string bad[] = {"\xff", "caf\xe9", "\xc0\xaf" /* overlong "/" */,
                               "\xed\xa0\x80" /* a lone surrogate */, "\xf4\x90\x80\x80" /* past U+10FFFF */,
                               "\xe2\x82" /* cut short */};
    for (const auto& text : bad) {
        EXPECT_FALSE(prefs.SetString("name", text));
        // Keys are held to the same UTF-8 rule as string values.
        EXPECT_FALSE(prefs.SetInt(text, 1));
    }
    EXPECT_EQ(prefs.GetString("name"), "Zoë");
    // One line for each refusal: six bad texts, each tried as a value and as a key, make 12.
    EXPECT_EQ(log.Lines().size(), 2 * std::size(bad));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Reopened().GetString("name"), "Zoë");
}

TEST_F(PreferencesTest, ReadsTheFileFormatAsAPersonMightWriteIt) {
    // A float may be given as a string, "12.5", or as a plain number, 45; both must load without a
    // log line.
    WriteFile(File(), R"({
  "format": 1,
  "values": {
    "music_on": {"type": "int", "value": 1},
    "string_timer": {"type": "float", "value": "12.5"},
    "timeShowAdsPurchaseFinal": {"type": "float", "value": 45},
    "string_exit_date_time": {"type": "string", "value": "12/23/2026 10:15:30"}
  }
})");
    LogLines log;
    const Preferences prefs = Reopened();
    EXPECT_EQ(prefs.GetInt("music_on"), 1);
    EXPECT_EQ(prefs.GetFloat("string_timer"), 12.5f);
    EXPECT_EQ(prefs.GetFloat("timeShowAdsPurchaseFinal"), 45.0f);
    EXPECT_EQ(prefs.GetString("string_exit_date_time"), "12/23/2026 10:15:30");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // One bad entry condemns the whole file. The two int cases sit just outside the 32-bit range,
    // 2147483647 + 1 and -2147483648 - 1, and 1e300 is a valid double but too large for a float.
    // The last case hides its depth under "notes", outside the values, which must not get it past
    // the check.
    const std::string damaged[] = {
        "",
        "{ not json",
        "[1, 2, 3]",
        R"({"music_on": 1})",
        R"({"format": 2, "values": {}})",
        R"({"format": 1, "values": []})",
        R"({"format": 1, "values": {"a": 1}})",
        R"({"format": 1, "values": {"a": {"value": 1}}})",
        R"({"format": 1, "values": {"a": {"type": "bool", "value": true}}})",
        R"({"format": 1, "values": {"a": {"type": "int", "value": 1.5}}})",
        R"({"format": 1, "values": {"a": {"type": "int", "value": 2147483648}}})",
        R"({"format": 1, "values": {"a": {"type": "int", "value": -2147483649}}})",
        R"({"format": 1, "values": {"a": {"type": "float", "value": "1.5x"}}})",
        R"({"format": 1, "values": {"a": {"type": "float", "value": 1e300}}})",
        R"({"format": 1, "values": {"a": {"type": "string", "value": 3}}})",
        "{\"format\": 1, \"values\": {\"a\": {\"type\": \"string\", \"value\": \"\xff\"}}}",
        std::string("\0\0\0\0", 4),
        // Nested deeper than any reader should follow: copying or writing a
        // value this deep would overflow the stack.
        Nested("[", "", "]", 200000),
        Nested(R"({"format": 1, "values": {"a": {"type": "string", "value": )", "[", "", "]", 200000) + "}}}",
        Nested(R"({"format": 1, "values": {"b": {"type": "int", "value": 1}}, "notes": )", R"({"k":)", "1", "}",
               100000) + "}",
    };
    // Fixes the time so that the name of the moved file is known: 10:15:30 on 23 December 2026
    // becomes 20261223-101530.
    FakeWallClock clock(FakeWallClock::FromUtc(2026, 12, 23, 10, 15, 30));
    ScopedWallClock installed(clock);
    for (const auto& text : damaged) {
        SCOPED_TRACE("file: " + text.substr(0, 80));
        // A new directory for each text, since a second damaged file at the same second would get
        // a different name and spoil the exact listing.
        TempDir temp;
        const auto file = temp / "prefs.json";
        WriteFile(file, text);
        LogLines log;

        // The constructor does the work: it reads the file, finds it damaged, moves it and logs
        // one line before any value is asked for.
        Preferences prefs(file);

        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_FALSE(prefs.HasKey("music_on"));
        EXPECT_EQ(temp.Names(), std::vector<std::string>{"prefs.json.damaged-20261223-101530"});
        // The player's bytes must survive the move unchanged. Comparing inside EXPECT_TRUE keeps a
        // failure from printing texts of several hundred thousand bytes.
        EXPECT_TRUE(ReadFile(temp / "prefs.json.damaged-20261223-101530") == text);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("damaged"), std::string::npos) << log.Lines()[0];

        // The path is free again after the move, so the emptied store can save there and be
        // reopened as usual.
        prefs.SetInt("a", 1);
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Preferences(file).GetInt("a"), 1);
    }
}

TEST_F(PreferencesTest, AFileLargerThanAnyPreferencesIsMovedAsideUnread) {
    FakeWallClock clock(FakeWallClock::FromUtc(2026, 12, 23, 10, 15, 30));
    ScopedWallClock installed(clock);
    std::string large = R"({"format": 1, "values": {"a": {"type": "int", "value": 1}}})";
    // Trailing spaces are legal JSON, so the content alone would load, and the size is the sole
    // reason to refuse it.
    large += std::string(Preferences::kMaxFileBytes, ' ');
    WriteFile(File(), large);
    LogLines log;
    Preferences prefs(File());
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(temp_.Names(), std::vector<std::string>{"prefs.json.damaged-20261223-101530"});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("more than the"), std::string::npos) << log.Lines()[0];

    // Nor does the store write a file it would refuse to read.
    prefs.SetString("a", std::string(Preferences::kMaxFileBytes, 'x'));
    // The value alone is as long as the limit, and the quotes, key and braces around it push the
    // file past it. The failed save must leave no file, and a smaller value makes the store
    // savable again.
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists(File()));
    prefs.SetString("a", "small");
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Reopened().GetString("a"), "small");
}

// A link left where saves write their temporary file pointed the next save
// into whatever file it named.
TEST_F(PreferencesTest, LeftoverTemporariesAreRemovedAndLinksNeverFollowed) {
    const auto victim = temp_ / "victim";
    WriteFile(victim, "someone else's file");
    // Both links and the half-written file carry names that begin like the store's own
    // temporaries, with and without a suffix.
    std::filesystem::create_symlink(victim, temp_ / "prefs.json.tmp");
    std::filesystem::create_symlink(victim, temp_ / "prefs.json.tmp-77-1-2");
    WriteFile(temp_ / "prefs.json.tmp-1-2-3", "half");
    Preferences prefs(File());
    // Opening the store is enough to clear them, and removing a link takes away the link and not
    // the file it names.
    EXPECT_EQ(temp_.Names(), std::vector<std::string>{"victim"});
    prefs.SetInt("music_on", 1);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadFile(victim), "someone else's file");
    // After a good save no temporary is left next to the finished file.
    EXPECT_EQ(temp_.Names(), (std::vector<std::string>{"prefs.json", "victim"}));
    EXPECT_EQ(Reopened().GetInt("music_on"), 1);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A directory where the file should be reads as "exists but unreadable",
    // which stands for a permissions problem root would not see.
    std::filesystem::create_directory(File());
    // A file inside the directory gives the test something that would be lost if the save replaced
    // or emptied it.
    WriteFile(File() / "keep", "player's settings");
    Preferences prefs(File());
    // The store still works in memory for the session; just the save is refused, so settings that
    // could not be read are not overwritten with a partial set.
    EXPECT_TRUE(prefs.SetInt("music_on", 1));
    EXPECT_EQ(prefs.GetInt("music_on"), 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(std::filesystem::is_directory(File()));
    EXPECT_EQ(ReadFile(File() / "keep"), "player's settings");
}

TEST_F(PreferencesTest, ASecondDamageInTheSameSecondDoesNotOverwriteTheFirst) {
    FakeWallClock clock(FakeWallClock::FromUtc(2026, 12, 23, 10, 15, 30));
    ScopedWallClock installed(clock);
    WriteFile(File(), "first");
    // The returned store is dropped at once, as opening it is what moves the file. That also frees
    // the path for the second text.
    Reopened();
    WriteFile(File(), "second");
    Reopened();
    EXPECT_EQ(ReadFile(temp_ / "prefs.json.damaged-20261223-101530"), "first");
    // With the clock standing at the same second both files want the same name, so the later one
    // gets "-2" added.
    EXPECT_EQ(ReadFile(temp_ / "prefs.json.damaged-20261223-101530-2"), "second");
}

// Opens, writes and renames are counted; the rename can be made to fail.
struct CountingFileSystem {
    int opens = 0;
    bool renameFails = false;

    // Starts from the real functions and swaps two of them. The lambdas hold a pointer to this
    // object, so it must outlive any store given the table, which is why the tests declare it
    // first. The real table is captured by value because the local one is gone once this returns.
    FileSystem Table() {
        FileSystem fs = FileSystem::Real();
        const FileSystem real = FileSystem::Real();
        fs.openForWrite = [this, real](const std::filesystem::path& path, int& fd) {
            ++opens;
            return real.openForWrite(path, fd);
        };
        fs.rename = [this, real](const std::filesystem::path& from, const std::filesystem::path& to) {
            // Returns the error code without touching the disk, so the temporary file has been
            // written by then but the old file is still in place.
            return renameFails ? EIO : real.rename(from, to);
        };
        return fs;
    }
};

TEST_F(PreferencesTest, SaveIfDirtyWritesOnlyAfterAChange) {
    CountingFileSystem counting;
    Preferences prefs(File(), counting.Table());

    // With no change to write, the call succeeds without creating a file.
    EXPECT_TRUE(prefs.SaveIfDirty());
    EXPECT_EQ(counting.opens, 0);
    EXPECT_FALSE(std::filesystem::exists(File()));

    prefs.SetInt("sound_on", 1);
    prefs.SetInt("music_on", 1);
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_TRUE(prefs.SaveIfDirty());
    // Two changes and two calls cost one open: the first call writes both, and the second finds
    // nothing left to do.
    EXPECT_TRUE(prefs.SaveIfDirty());
    EXPECT_EQ(counting.opens, 1);
    EXPECT_FALSE(prefs.Dirty());

    prefs.SetInt("sound_on", 1);  // the same value: nothing to write
    EXPECT_TRUE(prefs.SaveIfDirty());
    EXPECT_EQ(counting.opens, 1);

    prefs.SetFloat("string_timer", 0.0f);
    // Change detection has to look at the bits. With == the second call would count as no change,
    // and the file would hold 0.0f without the sign.
    prefs.SetFloat("string_timer", -0.0f);  // another value, though equal as numbers
    EXPECT_TRUE(prefs.SaveIfDirty());
    EXPECT_EQ(counting.opens, 2);
    EXPECT_TRUE(std::signbit(Reopened().GetFloat("string_timer")));
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndTheValuesAndRetriesAfterTheNextChange) {
    {
        Preferences prefs(File());
        prefs.SetInt("string_life", 5);
        ASSERT_TRUE(prefs.Save());
    }
    const std::string saved = ReadFile(File());
    CountingFileSystem counting;
    // This store loads the 5 saved above and does its own writing through the counted table.
    Preferences prefs(File(), counting.Table());
    counting.renameFails = true;
    LogLines log;

    prefs.SetInt("string_life", 4);
    EXPECT_FALSE(prefs.SaveIfDirty());
    // Ten more calls stand for ten frames. None may try again, or a full disk would bring a write
    // and a log line every frame, so the counts below stay at 1.
    for (int frame = 0; frame < 10; ++frame) EXPECT_FALSE(prefs.SaveIfDirty());

    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(counting.opens, 1);
    EXPECT_EQ(ReadFile(File()), saved);
    // The temporary written before the failed rename has been cleaned up.
    EXPECT_EQ(temp_.Names(), std::vector<std::string>{"prefs.json"});
    EXPECT_EQ(prefs.GetInt("string_life"), 4);
    // The store stays dirty although it has stopped trying, because the value 4 is still not on
    // disk.
    EXPECT_TRUE(prefs.Dirty());

    counting.renameFails = false;
    // A new change is what allows another attempt, and that one writes the latest value, 3, and
    // not the 4 that failed.
    prefs.SetInt("string_life", 3);
    EXPECT_TRUE(prefs.SaveIfDirty());
    EXPECT_EQ(Reopened().GetInt("string_life"), 3);
}

TEST_F(PreferencesTest, TheFrameLoopSavesAtTheEndOfAFrameThatChangedSomething) {
    HeadlessBackend backend;
    Game game(backend);
    CountingFileSystem counting;
    Preferences prefs(File(), counting.Table());
    PreferencesSaving saving(prefs);
    // The system runs in the late phase, so a value set earlier in a frame is saved in that same
    // frame.
    game.AddSystem(saving, FramePhase::Late);

    game.Frame();
    EXPECT_GT(game.NextWorkTick(), game.time().tick() + 1000);  // nothing to save: idle ticks may be skipped
    prefs.SetInt("firstTimePlay", 1);
    // An unsaved change asks for the very next tick; otherwise a loop that skips idle ticks could
    // put off the save.
    EXPECT_EQ(game.NextWorkTick(), game.time().tick() + 1);
    game.Frame();
    game.Frame();
    // The first of the two frames saves and the second finds the store unchanged.
    EXPECT_EQ(counting.opens, 1);
    EXPECT_EQ(Reopened().GetInt("firstTimePlay"), 1);

    counting.renameFails = true;  // a failed save waits for the next change, so idle ticks stay skippable
    prefs.SetInt("firstTimePlay", 2);
    LogLines log;
    game.Frame();
    EXPECT_GT(game.NextWorkTick(), game.time().tick() + 1000);
    // The system is destroyed before the game, which was declared first, so it must be taken out
    // while both still exist.
    game.RemoveSystem(saving);
}

TEST(GamePreferences, TheGameReadsAnInstalledStoreUntilItIsRemoved) {
    Preferences own;
    // The call hands back the store that was installed before, and the test puts it back because
    // its own store is a local that is about to go away.
    Preferences* previous = SetGamePreferences(&own);
    GamePreferences().SetInt("Rated", 1);
    EXPECT_EQ(own.GetInt("Rated"), 1);
    SetGamePreferences(previous);
    EXPECT_NE(&GamePreferences(), &own);
}

TEST(GamePreferences, AStoreWithoutAFileKeepsValuesButReportsThatItCannotSave) {
    // Built without a path, so there is nowhere to save to.
    Preferences memory;
    memory.SetInt("music_on", 1);
    LogLines log;
    EXPECT_FALSE(memory.Save());
    EXPECT_FALSE(memory.SaveIfDirty());
    memory.SetInt("sound_on", 1);
    EXPECT_FALSE(memory.SaveIfDirty());
    EXPECT_EQ(memory.GetInt("music_on"), 1);
    // Three failed saves with a change between them log one line in all; here a new change does
    // not bring a new report.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace crumb
