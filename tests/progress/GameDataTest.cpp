/*
 * Runs GameData against real files in a temporary directory and checks both what its getters
 * return and what bytes end up on disk. A test typically plants a save file, a backup or
 * leftovers, opens a store on them, changes something, and opens a second store to see what a
 * restart would find. File operations go through a SaveFileCalls value, which some tests alter to
 * count renames, plant a link or make a move fail. The good save has 777 coins and the settings
 * give 300, so the coin count tells a restored game from a new one.
 */
#include "progress/GameData.h"

#include "model/Settings.h"
#include "progress/SaveFileFormat.h"
#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace crumb {
namespace {

using testing::OnlyFileStartingWith;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// A complete save file around `json`.
std::string SaveFile(const std::string& json) { return SaveFileFormat::Wrap(json); }

// A good save of a player with 777 coins and one level played.
const std::string kGoodJson =
    R"({"player_coin":777,"opened_level":5,"single_breaker":1,"row_breaker":2,)"
    R"("column_breaker":3,"rainbow_breaker":4,"oven_breaker":5,"begin_five_moves":6,)"
    R"("begin_rainbow":7,"begin_bomb_breaker":8,"facebook_id":"42",)"
    R"("level_statistics":[{"level_number":4,"level_score":1200,"level_star":2}]})";

// GoogleTest builds a new fixture for each test, so every test starts in an empty directory of its
// own. The settings name two values only; the other boosters of a new player come out as 1.
class GameDataTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir / "cookie.dat"; }
    std::filesystem::path Backup() const { return dir / "cookie.dat.bak"; }
    // Every call builds a new store that reads the directory afresh, as a restart would.
    // Open().GetPlayerCoin() thus checks the file, while data.GetPlayerCoin() checks the store
    // already in memory.
    GameData Open(SaveFileCalls calls = testing::CallsWithoutSync()) const {
        return GameData(dir.Path(), settings, std::move(calls));
    }
    // The JSON text in the save file now.
    std::string JsonOnDisk() const {
        return SaveFileFormat::Unwrap(ReadBytes(File())).text.value_or("(damaged)");
    }

    TempDir dir;
    Settings settings = Settings::FromText(
        R"({"game_data": {"player_coin": 300, "oven_breaker": 4}})", "test settings");
    testing::LogLines log;
};

TEST_F(GameDataTest, FirstStartWritesTheNewPlayersFile) {
    const auto data = Open();
    EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::None);
    const std::string json =
        R"({"player_coin":300,"opened_level":1,"single_breaker":1,"row_breaker":1,)"
        R"("column_breaker":1,"rainbow_breaker":1,"oven_breaker":4,"begin_five_moves":1,)"
        R"("begin_rainbow":1,"begin_bomb_breaker":1,"facebook_id":"","level_statistics":[]})";
    // The bytes expected before and after the text are fixed, and they hold for a text of this
    // length. Checking the length first makes a changed text show up as such.
    ASSERT_EQ(json.size(), 228u);
    EXPECT_EQ(ReadBytes(File()),
              testing::Hex("00 01000000 FFFFFFFF 01000000 00000000 06 01000000 E4 01") + json +
                  testing::Hex("0B"));
    EXPECT_NE(log.Text().find("Game data file: " + File().string()), std::string::npos);
}

TEST_F(GameDataTest, TheSaveAndItsBackupAreThePlayersOwn) {
    // The real calls are used here because the permissions come from how the file is actually
    // created. The first start writes the file, and the save below then leaves a backup to check
    // as well.
    auto data = Open(SaveFileCalls::Real());
    ASSERT_TRUE(data.SavePlayerCoin(5));  // a second save, so the first becomes the backup
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    for (const auto& file : {File(), Backup()}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(std::filesystem::status(file).permissions() & others, std::filesystem::perms::none) << file;
    }
}

TEST_F(GameDataTest, LoadsAGoodFileAsItIs) {
    WriteBytes(File(), SaveFile(kGoodJson));
    auto data = Open();
    EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::None);
    EXPECT_EQ(data.GetPlayerCoin(), 777);
    EXPECT_EQ(data.GetOpendedLevel(), 5);
    EXPECT_EQ(data.getFacebookID(), "42");
    EXPECT_EQ(data.GetLevelScore(4), 1200);
    EXPECT_EQ(data.GetLevelStar(4), 2);
    // Compared as text, so the order of the keys and the spacing have to survive loading too, not
    // just the values.
    EXPECT_EQ(data.LoadGameData(), kGoodJson);
    EXPECT_EQ(ReadBytes(File()), SaveFile(kGoodJson));  // loading writes nothing
}

TEST_F(GameDataTest, EverySetterWritesItsOwnKeyThrough) {
    struct Case {
        const char* key;
        std::function<void(GameData&, int)> set;
        std::function<int(const GameData&)> get;
    };
    // The setters' return values are dropped by the void signature; what counts here is the file
    // and the reopened store.
    const Case cases[] = {
        {"player_coin", &GameData::SavePlayerCoin, &GameData::GetPlayerCoin},
        {"opened_level", &GameData::SaveOpendedLevel, &GameData::GetOpendedLevel},
        {"single_breaker", &GameData::SaveSingleBreaker, &GameData::GetSingleBreaker},
        {"row_breaker", &GameData::SaveRowBreaker, &GameData::GetRowBreaker},
        {"column_breaker", &GameData::SaveColumnBreaker, &GameData::GetColumnBreaker},
        {"rainbow_breaker", &GameData::SaveRainbowBreaker, &GameData::GetRainbowBreaker},
        {"oven_breaker", &GameData::SaveOvenBreaker, &GameData::GetOvenBreaker},
        {"begin_five_moves", &GameData::SaveBeginFiveMoves, &GameData::GetBeginFiveMoves},
        {"begin_rainbow", &GameData::SaveBeginRainbow, &GameData::GetBeginRainbow},
        {"begin_bomb_breaker", &GameData::SaveBeginBombBreaker, &GameData::GetBeginBombBreaker},
    };
    auto data = Open();
    // The keys get 1001 to 1010, a different number each, so a setter that writes to another's
    // key, or a getter that reads it, cannot pass by chance.
    int value = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ++value;
        c.set(data, value);
        EXPECT_NE(JsonOnDisk().find("\"" + std::string(c.key) + "\":" + std::to_string(value)),
                  std::string::npos);
        EXPECT_EQ(c.get(Open()), value);
    }
    data.setFacebookID("1234");
    EXPECT_EQ(Open().getFacebookID(), "1234");
    // An empty id is a value like any other: it must replace 1234 in the file, not be taken for
    // nothing to save.
    data.setFacebookID("");
    EXPECT_EQ(Open().getFacebookID(), "");
}

TEST_F(GameDataTest, AddedCoinsStopAtTheEndsOf32Bits) {
    constexpr int kMost = std::numeric_limits<std::int32_t>::max();
    constexpr int kLeast = std::numeric_limits<std::int32_t>::min();
    // Sums past either end stop at that end: 2147483637 + 150 gives 2147483647. A sum inside the
    // range must be exact even from extreme operands: 2147483647 + (-2147483648) is -1.
    const struct {
        int owned, added, result;
    } cases[] = {{300, 50, 350}, {300, -50, 250}, {kMost, 150, kMost}, {kMost - 10, 150, kMost},
                 {kLeast, -1, kLeast}, {kMost, kLeast, -1}};
    auto data = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.owned) + " + " + std::to_string(c.added));
        ASSERT_TRUE(data.SavePlayerCoin(c.owned));
        ASSERT_TRUE(data.AddPlayerCoin(c.added));
        EXPECT_EQ(data.GetPlayerCoin(), c.result);
        EXPECT_EQ(Open().GetPlayerCoin(), c.result);
    }
}

TEST_F(GameDataTest, BoostersByKindReachTheirOwnStock) {
    auto data = Open();
    // The column breaker is read back as well and must still be 1, which shows that the kind
    // picked its own stock and not its neighbour's. NONE has no stock: it reads as 0 and refuses a
    // save.
    EXPECT_TRUE(data.SaveBooster(BOOSTER_TYPE::ROW_BREAKER, 9));
    EXPECT_TRUE(data.SaveBooster(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, 6));
    EXPECT_EQ(data.GetRowBreaker(), 9);
    EXPECT_EQ(data.GetColumnBreaker(), 1);
    EXPECT_EQ(data.GetBeginRainbow(), 6);
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::ROW_BREAKER), 9);
    EXPECT_EQ(data.GetBooster(BOOSTER_TYPE::NONE), 0);
    EXPECT_FALSE(data.SaveBooster(BOOSTER_TYPE::NONE, 3));
}

// Score and stars are two separate maxima, so a record can pair numbers that no single game
// reached. 1200 with two stars and then 900 with three gives 1200 and three; 1500 with one star
// then gives 1500 and three. A level without a record reads as 0 for both.
TEST_F(GameDataTest, LevelRecordsKeepTheBestScoreAndTheMostStarsApart) {
    auto data = Open();
    EXPECT_EQ(data.GetLevelScore(4), 0);
    EXPECT_EQ(data.GetLevelStar(4), 0);

    data.SaveLevelStatistics(4, 1200, 2);
    data.SaveLevelStatistics(9, 300, 1);
    data.SaveLevelStatistics(4, 900, 3);   // lower score, more stars
    EXPECT_EQ(data.GetLevelScore(4), 1200);
    EXPECT_EQ(data.GetLevelStar(4), 3);
    data.SaveLevelStatistics(4, 1500, 1);  // higher score, fewer stars
    EXPECT_EQ(data.GetLevelScore(4), 1500);
    EXPECT_EQ(data.GetLevelStar(4), 3);

    // One record a level, in the order first saved, kept across a restart.
    const auto again = Open();
    EXPECT_EQ(again.levelStatistics(),
              (std::vector<LevelRecord>{{4, 1500, 3}, {9, 300, 1}}));
}

// Two records of one level are neither merged nor refused on loading. Reading and saving both use
// the first: 50 points and two stars improve its 10 and one, while the second keeps its 99 and
// three, although it is the better one.
TEST_F(GameDataTest, LookupsTakeTheFirstRecordOfALevel) {
    WriteBytes(File(), SaveFile(
        R"({"player_coin":0,"opened_level":1,"single_breaker":0,"row_breaker":0,"column_breaker":0,)"
        R"("rainbow_breaker":0,"oven_breaker":0,"begin_five_moves":0,"begin_rainbow":0,)"
        R"("begin_bomb_breaker":0,"facebook_id":"","level_statistics":[)"
        R"({"level_number":2,"level_score":10,"level_star":1},)"
        R"({"level_number":2,"level_score":99,"level_star":3}]})"));
    auto data = Open();
    EXPECT_EQ(data.GetLevelScore(2), 10);
    data.SaveLevelStatistics(2, 50, 2);
    EXPECT_EQ(data.levelStatistics(), (std::vector<LevelRecord>{{2, 50, 2}, {2, 99, 3}}));
}

TEST_F(GameDataTest, PrepareTurnsAnOpenedLevelOfZeroIntoOne) {
    auto data = Open();
    // The correction must reach both places: the getter returns 1 at once, and the file holds 1
    // rather than the 0 passed in.
    data.SaveOpendedLevel(0);
    EXPECT_EQ(data.GetOpendedLevel(), 1);
    EXPECT_NE(JsonOnDisk().find(R"("opened_level":1,)"), std::string::npos);
}

// Each kind of damage a save file can come with.
struct Damage {
    const char* what;
    std::string bytes;
};

// The damage comes at two depths. The first three break the bytes around the text or cut the file,
// so unwrapping has to notice; the rest are wrapped correctly and fail only when the JSON is read.
// An empty file counts as damage, unlike a missing one, which without a backup is a first start.
// In the last, the three characters from position 15 are the 777 of player_coin, replaced by a
// string.
std::vector<Damage> DamagedFiles() {
    const std::string good = SaveFile(kGoodJson);
    std::string otherHeader = good;
    otherHeader[0] = 0x01;
    return {
        {"empty", ""},
        {"other outer records", otherHeader},
        {"cut short", good.substr(0, good.size() / 2)},
        {"not JSON", SaveFile("cookie")},
        {"not a JSON object", SaveFile("[1,2,3]")},
        {"a key missing", SaveFile(R"({"player_coin":5,"opened_level":2})")},
        {"a value no integer", SaveFile(std::string(kGoodJson).replace(15, 3, "\"x\""))},
    };
}

TEST_F(GameDataTest, ADamagedFileIsMovedAsideAndTheBackupRestored) {
    for (const auto& damage : DamagedFiles()) {
        SCOPED_TRACE(damage.what);
        // A directory of its own for each damage, so the search for the file moved aside cannot
        // find one from an earlier round.
        TempDir fresh;
        WriteBytes(fresh / "cookie.dat", damage.bytes);
        WriteBytes(fresh / "cookie.dat.bak", SaveFile(kGoodJson));

        auto data = GameData(fresh.Path(), settings, testing::CallsWithoutSync());
        EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::Restored);
        EXPECT_NE(data.LoadNotice().text.find("restored"), std::string::npos);
        EXPECT_EQ(data.GetPlayerCoin(), 777);
        // Restoring also writes the good content back under the save's own name; it is not just
        // loaded into memory.
        EXPECT_EQ(ReadBytes(fresh / "cookie.dat"), SaveFile(kGoodJson));

        // Only the start of the name is fixed, so the file is looked up by prefix. Its bytes must
        // be the damaged ones unchanged, so that nothing of the player's file is lost.
        const auto aside = OnlyFileStartingWith(fresh.Path(), "cookie.dat.damaged-");
        ASSERT_FALSE(aside.empty());
        EXPECT_EQ(ReadBytes(aside), damage.bytes);

        // The next start finds a good file and has nothing to tell.
        EXPECT_EQ(GameData(fresh.Path(), settings).LoadNotice().kind, LoadNoticeKind::None);
    }
}

TEST_F(GameDataTest, ADamagedFileWithoutAGoodBackupStartsANewGameAndKeepsTheFile) {
    // Wrapped correctly around text that is not complete JSON, so the backup unwraps and is still
    // no use.
    const std::string damagedBackup = SaveFile("{");
    for (const bool withDamagedBackup : {false, true}) {
        for (const auto& damage : DamagedFiles()) {
            SCOPED_TRACE(std::string(damage.what) + (withDamagedBackup ? ", damaged backup" : ""));
            TempDir fresh;
            WriteBytes(fresh / "cookie.dat", damage.bytes);
            if (withDamagedBackup) WriteBytes(fresh / "cookie.dat.bak", damagedBackup);

            auto data = GameData(fresh.Path(), settings, testing::CallsWithoutSync());
            EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::Reset);
            EXPECT_FALSE(data.LoadNotice().text.empty());
            EXPECT_EQ(data.GetPlayerCoin(), 300);
            // Compares the whole state, not only the coins, so nothing from the damaged file may
            // leak into the new game. The next line opens the directory again to see that the new
            // game was written.
            EXPECT_EQ(data.Data(), GameData::NewPlayer(settings));
            EXPECT_EQ(GameData(fresh.Path(), settings).GetPlayerCoin(), 300);

            const auto aside = OnlyFileStartingWith(fresh.Path(), "cookie.dat.damaged-");
            ASSERT_FALSE(aside.empty());
            EXPECT_EQ(ReadBytes(aside), damage.bytes);
            if (withDamagedBackup) {
                // The backup's own prefix differs from the one searched above, so the two files
                // moved aside cannot be mistaken for each other.
                const auto backupAside = OnlyFileStartingWith(fresh.Path(), "cookie.dat.bak.damaged-");
                ASSERT_FALSE(backupAside.empty());
                EXPECT_EQ(ReadBytes(backupAside), damagedBackup);
            }
        }
    }
}

// With a backup present, a missing save is not taken for a first start: the player gets the 777
// coins back and is told of it, instead of silently beginning with 300.
TEST_F(GameDataTest, AMissingFileWithAGoodBackupIsRestored) {
    WriteBytes(Backup(), SaveFile(kGoodJson));
    const auto data = Open();
    EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::Restored);
    EXPECT_EQ(data.GetPlayerCoin(), 777);
    EXPECT_EQ(ReadBytes(File()), SaveFile(kGoodJson));
}

TEST_F(GameDataTest, EachSaveKeepsThePreviousFileAsTheBackup) {
    auto data = Open();
    data.SavePlayerCoin(1);
    // Taken between the two saves, so it holds the state with 1 coin. After the save of 2 coins
    // the backup must equal it byte for byte, and no temporary file may remain beside the two.
    const auto first = ReadBytes(File());
    data.SavePlayerCoin(2);
    EXPECT_EQ(ReadBytes(Backup()), first);
    EXPECT_EQ(testing::Names(dir.Path()), (std::vector<std::string>{"cookie.dat", "cookie.dat.bak"}));
}

TEST_F(GameDataTest, LeftoversOfAnInterruptedSaveAreRemovedOnLoad) {
    { auto data = Open(); }
    WriteBytes(dir / "cookie.dat.tmp", "half a sa");
    WriteBytes(dir / "cookie.dat.tmp-4242-7-123456", "half a sa");
    WriteBytes(dir / "cookie.dat.bak.tmp", "x");
    // The target does not exist, so a check that follows links would report nothing there. The
    // link itself has to be found and removed like the plain leftovers.
    std::filesystem::create_symlink(dir / "elsewhere", dir / "cookie.dat.tmp-1-1-1");
    const auto data = Open();
    EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::None);
    EXPECT_EQ(testing::Names(dir.Path()), (std::vector<std::string>{"cookie.dat"}));
}

// A win's record, opened level and coins in one write: a kill between two
// saves left three stars with the next level locked.
TEST_F(GameDataTest, ALevelResultIsOneSave) {
    int renames = 0;
    auto calls = testing::CallsWithoutSync();
    // A copy of the original call, taken before it is replaced, so the counting version can pass
    // the work on without calling itself. Both it and the counter are captured by reference and
    // must outlive the store.
    const auto rename = calls.rename;
    calls.rename = [&](const std::filesystem::path& from, const std::filesystem::path& to) {
        // Counts only moves onto the save file itself; a rename to any other name does not make a
        // second save.
        if (to == File()) ++renames;
        return rename(from, to);
    };
    WriteBytes(File(), SaveFile(kGoodJson));  // 777 coins, level 5 opened, level 4 at 1200 and two stars
    auto data = Open(calls);
    struct Case {
        LevelOutcome result;
        int coins, opened;
        LevelRecord record;
    };
    // The expected numbers run on from case to case: 777 + 30 = 807, then no coins, then 807 + 10
    // = 817. The opened level goes from 5 to 6 and stays there when the last result asks for 3.
    // Level 4 keeps its 1200 points against 1000 but takes the third star.
    const Case cases[] = {
        {{.level = 5, .score = 900, .star = 3, .openLevel = 6, .coins = 30}, 807, 6, {5, 900, 3}},
        {{.level = 4, .score = 1000, .star = 3}, 807, 6, {4, 1200, 3}},                // no coins, nothing opened
        {{.level = 2, .score = 50, .star = 1, .openLevel = 3, .coins = 10}, 817, 6, {2, 50, 1}},  // never lowers
    };
    for (const auto& c : cases) {
        renames = 0;
        ASSERT_TRUE(data.SaveLevelResult(c.result));
        EXPECT_EQ(renames, 1);
        const auto again = Open();
        EXPECT_EQ(again.GetPlayerCoin(), c.coins);
        EXPECT_EQ(again.GetOpendedLevel(), c.opened);
        EXPECT_EQ(again.GetLevelScore(c.record.level_number), c.record.level_score);
        EXPECT_EQ(again.GetLevelStar(c.record.level_number), c.record.level_star);
    }
    // A save holding the most coins 32 bits hold, then a win's bonus.
    ASSERT_TRUE(data.SavePlayerCoin(std::numeric_limits<std::int32_t>::max()));
    // 2147483647 + 50 stops at the top of the range, and the save still succeeds, so a full purse
    // does not cost the player the level's record.
    ASSERT_TRUE(data.SaveLevelResult({.level = 7, .score = 10, .star = 1, .openLevel = 8, .coins = 50}));
    EXPECT_EQ(Open().GetPlayerCoin(), std::numeric_limits<std::int32_t>::max());
}

// A link planted where the save writes its temporary file is never written
// through, whatever name it has.
TEST_F(GameDataTest, ALinkWhereTheTemporaryFileGoesIsNeverFollowed) {
    const auto victim = dir / "victim";
    WriteBytes(victim, "someone else's file");
    std::vector<std::filesystem::path> opened;
    auto calls = testing::CallsWithoutSync();
    const auto open = calls.openForWrite;
    calls.openForWrite = [&](const std::filesystem::path& path, int& fd) {
        // The first name this save picks is taken by a link just in time.
        if (opened.empty()) std::filesystem::create_symlink(victim, path);
        opened.push_back(path);
        return open(path, fd);
    };
    std::filesystem::create_symlink(victim, dir / "cookie.dat.tmp");
    auto data = Open(calls);
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "cookie.dat.tmp"));
    // The first start has already written a file through these calls. Emptying the list makes the
    // next save's first name get a link again, and leaves only that save's attempts to be counted.
    opened.clear();
    ASSERT_TRUE(data.SavePlayerCoin(5));
    // One name refused because of the link, then a different one that worked. A single entry would
    // mean the link had been opened; the untouched victim file confirms that it was not.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_NE(opened[0], opened[1]);
    EXPECT_EQ(ReadBytes(victim), "someone else's file");
    EXPECT_EQ(Open().GetPlayerCoin(), 5);
}

TEST_F(GameDataTest, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    const std::string damaged = SaveFile("{");
    WriteBytes(File(), damaged);
    WriteBytes(Backup(), SaveFile(kGoodJson));
    auto calls = testing::CallsWithoutSync();
    // Every rename fails, so the damaged file has to stay where it is. Saving would destroy the
    // one copy of it, which is why the store refuses with false and leaves both files as they
    // were.
    calls.rename = [](const std::filesystem::path&, const std::filesystem::path&) { return EACCES; };

    auto data = Open(calls);
    EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::NotSaving);
    EXPECT_EQ(data.GetPlayerCoin(), 777);  // play on with the backup's progress
    EXPECT_FALSE(data.SavePlayerCoin(800));
    EXPECT_EQ(ReadBytes(File()), damaged);
    EXPECT_EQ(ReadBytes(Backup()), SaveFile(kGoodJson));
}

TEST_F(GameDataTest, TheNoticeIsToldOnce) {
    WriteBytes(File(), SaveFile("{"));
    auto data = Open();
    ASSERT_EQ(data.LoadNotice().kind, LoadNoticeKind::Reset);
    data.ClearLoadNotice();
    EXPECT_EQ(data.LoadNotice().kind, LoadNoticeKind::None);
    EXPECT_TRUE(data.LoadNotice().text.empty());
}

TEST_F(GameDataTest, EveryCutAndEveryFlippedByteIsRecoveredOrReadWhole) {
    const std::string good = SaveFile(kGoodJson);
    // Whatever happened to the bytes, just two outcomes pass: the backup's 777 coins, or a file
    // that loads without a notice and does parse as a save. Starting a new game is never right
    // here, because the backup is good.
    const auto check = [&](const std::string& bytes, const std::string& what) {
        TempDir fresh;
        WriteBytes(fresh / "cookie.dat", bytes);
        WriteBytes(fresh / "cookie.dat.bak", good);
        const auto data = GameData(fresh.Path(), settings, testing::CallsWithoutSync());
        const auto kind = data.LoadNotice().kind;
        if (kind == LoadNoticeKind::Restored) {
            EXPECT_EQ(data.GetPlayerCoin(), 777) << what;
        } else {
            // A flip that still reads as a save (a digit changed) is taken as it is.
            EXPECT_EQ(kind, LoadNoticeKind::None) << what;
            EXPECT_TRUE(SaveData::FromJsonText(*SaveFileFormat::Unwrap(bytes).text).data) << what;
        }
    };
    for (std::size_t length = 0; length < good.size(); ++length)
        check(good.substr(0, length), "cut at " + std::to_string(length));
    // Two flips for each byte: 0x01 turns a character into a near neighbour, such as 7 into 6,
    // which may still read as a save, and 0x80 takes it out of ASCII.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (const unsigned char mask : {0x01, 0x80}) {
            std::string bytes = good;
            bytes[i] = static_cast<char>(bytes[i] ^ mask);
            check(bytes, "byte " + std::to_string(i) + " ^ " + std::to_string(mask));
        }
}

TEST_F(GameDataTest, CreateKeepsTheFirstStore) {
    auto& first = GameData::Create(dir.Path(), settings);
    first.SavePlayerCoin(5);
    TempDir other;
    // The second call returns the existing store and ignores its directory, which is why that
    // directory must still be empty at the end.
    auto& second = GameData::Create(other.Path(), settings);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(GameData::instance, &first);
    // The store hangs on a static pointer that outlives the fixture, so it is destroyed here; a
    // later Create() in the same process would otherwise get this one. The references first and
    // second must not be used after this.
    GameData::Destroy();
    EXPECT_EQ(GameData::instance, nullptr);
    EXPECT_TRUE(std::filesystem::is_empty(other.Path()));
}

}  // namespace
}  // namespace crumb
