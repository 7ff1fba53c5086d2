#pragma once

#include "model/Kinds.h"
#include "progress/SaveData.h"
#include "progress/SaveFileStore.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace crumb {

class Settings;

// What loading found, for a screen to tell the player once.
enum class LoadNoticeKind {
    None,      // the save loaded as it was, or this is a new player
    Restored,  // the save was damaged; the last good copy was used
    Reset,     // the save was damaged and no good copy was left: a new game
    NotSaving, // the save was damaged and could not be moved aside, so
               // nothing is written over it this run
};

struct GameDataNotice {
    LoadNoticeKind kind = LoadNoticeKind::None;
    std::string text;  // what to tell the player; empty for None
};

// What the end of a level stores, all in one save.
struct LevelOutcome {
    int level = 0;
    int score = 0;
    int star = 0;
    int openLevel = 0;  // the opened level rises to at least this; 0 leaves it
    int coins = 0;      // added to the coins owned, without wrapping
};

// The player's lasting progress: coins, the opened level, booster stocks, the
// social account id and the best result of every level, written through to
// "cookie.dat" at every change.
//
// A damaged save file is never written over: it is moved aside, the backup
// that every save keeps is used when it is good, and LoadNotice says what
// happened. A save that fails keeps the last good file; the values stay in
// memory and the next change writes them all.
class GameData {
public:
    // The game's one store, or null before `Create`.
    static GameData* instance;
    // Makes the game's store on `directory` unless one exists (a second call
    // keeps the first, as a second store object would remove itself).
    static GameData& Create(const std::filesystem::path& directory, const Settings& settings);
    // Ends the game's store (end of the run, tests).
    static void Destroy();

    // Loads the save file in `directory`, or writes a new player's file
    // (coins and stocks from the "game_data" settings) when there is none.
    GameData(const std::filesystem::path& directory, const Settings& settings,
             SaveFileCalls calls = SaveFileCalls::Real());

    // The starting values of a new player.
    static SaveData NewPlayer(const Settings& settings);

    // Fills the fields from the file and returns its JSON text; empty when
    // there is no file (or only a damaged one without a good backup).
    std::optional<std::string> LoadGameData();
    // The JSON text of the current fields (an opened level of 0 becomes 1).
    std::string PrepareGameData();
    // Writes `jsonString` as the save file; false (logged) when that failed.
    bool SaveGameData(const std::string& jsonString);

    int GetLevelScore(int level) const;
    int GetLevelStar(int level) const;
    // Keeps the higher score and, independently, the more stars.
    bool SaveLevelStatistics(int level, int score, int star);
    // The level record (as SaveLevelStatistics keeps it), the opened level
    // and the coins of a finished level in one write of the file, so that a
    // kill at any moment leaves the whole result or none of it (never three
    // stars with the next level still locked).
    bool SaveLevelResult(const LevelOutcome& result);
    const std::vector<LevelRecord>& levelStatistics() const { return data_.levelStatistics; }

    int GetPlayerCoin() const { return data_.playerCoin; }
    int GetOpendedLevel() const { return data_.openedLevel; }
    const std::string& getFacebookID() const { return data_.facebookID; }
    int GetSingleBreaker() const { return data_.singleBreaker; }
    int GetRowBreaker() const { return data_.rowBreaker; }
    int GetColumnBreaker() const { return data_.columnBreaker; }
    int GetRainbowBreaker() const { return data_.rainbowBreaker; }
    int GetOvenBreaker() const { return data_.ovenBreaker; }
    int GetBeginFiveMoves() const { return data_.beginFiveMoves; }
    int GetBeginRainbow() const { return data_.beginRainbow; }
    int GetBeginBombBreaker() const { return data_.beginBombBreaker; }

    // Each stores the value unchanged and writes the file.
    bool SavePlayerCoin(int coin) { return Set(data_.playerCoin, coin); }
    // Adds `coins` (a reward; a cost when negative) to the coins owned and
    // writes the file. The sum stops at the ends of 32 bits instead of
    // wrapping: a rich player's win never turns into a debt.
    bool AddPlayerCoin(int coins);
    bool SaveOpendedLevel(int level) { return Set(data_.openedLevel, level); }
    bool setFacebookID(const std::string& fbID);
    bool SaveSingleBreaker(int number) { return Set(data_.singleBreaker, number); }
    bool SaveRowBreaker(int number) { return Set(data_.rowBreaker, number); }
    bool SaveColumnBreaker(int number) { return Set(data_.columnBreaker, number); }
    bool SaveRainbowBreaker(int number) { return Set(data_.rainbowBreaker, number); }
    bool SaveOvenBreaker(int number) { return Set(data_.ovenBreaker, number); }
    bool SaveBeginFiveMoves(int number) { return Set(data_.beginFiveMoves, number); }
    bool SaveBeginRainbow(int number) { return Set(data_.beginRainbow, number); }
    bool SaveBeginBombBreaker(int number) { return Set(data_.beginBombBreaker, number); }

    // The stock of a booster by kind, for code that picks one; NONE has none.
    int GetBooster(BOOSTER_TYPE type) const;
    bool SaveBooster(BOOSTER_TYPE type, int number);
    // Coins and one booster's stock in one write (a purchase): true when the
    // file took both; when the write fails neither changes in memory either,
    // so nothing is paid for that was not saved.
    bool SaveCoinAndBooster(int coin, BOOSTER_TYPE type, int number);

    const SaveData& Data() const { return data_; }
    // What the last load found; the screen that showed it calls
    // ClearLoadNotice so it is told once.
    const GameDataNotice& LoadNotice() const { return notice_; }
    void ClearLoadNotice() { notice_ = {}; }

private:
    struct Found {
        SaveFileStore::ReadStatus status = SaveFileStore::ReadStatus::Missing;
        std::optional<SaveData> data;
        std::string text;   // the JSON text when good
        std::string bytes;  // the file's bytes when good
        std::string error;  // why it is damaged
    };
    static Found Examine(const std::filesystem::path& path);
    bool MoveAsideIfDamaged(const Found& found, const std::filesystem::path& path);
    void Tell(LoadNoticeKind kind);
    bool Set(std::int32_t& field, int value);
    void KeepBest(int level, int score, int star);
    static std::int32_t SaveData::*BoosterField(BOOSTER_TYPE type);

    static std::unique_ptr<GameData>& Owned();

    SaveFileStore files_;
    SaveData data_;
    SaveData newPlayer_;
    GameDataNotice notice_;
    bool writesBlocked_ = false;
};

}  // namespace crumb
