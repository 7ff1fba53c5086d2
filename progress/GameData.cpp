/*
 * Keeps the player's progress in memory and writes the whole of it to disk at each change. A
 * setter alters data_, PrepareGameData turns it into JSON, and SaveGameData wraps that text and
 * hands it to files_. Construction fills data_ with starting values, then loads the main file or,
 * failing that, its backup; if neither gives data, it tries to save a new game. A load that cannot
 * move a damaged main file aside sets writesBlocked_, and saves are refused until another load
 * clears it.
 */
#include "progress/GameData.h"

#include "engine/Log.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/SaveFileFormat.h"

#include <algorithm>
#include <array>
#include <limits>
#include <system_error>

namespace crumb {

GameData* GameData::instance = nullptr;

// The function-local static is built on first use, so it does not depend on the order in which
// globals are initialised. It owns the store; `instance` is only a plain pointer to the same
// object.
std::unique_ptr<GameData>& GameData::Owned() {
    static std::unique_ptr<GameData> owned;
    return owned;
}

GameData& GameData::Create(const std::filesystem::path& directory, const Settings& settings) {
    // With a store already present, `directory` and `settings` are ignored.
    if (!instance) {
        Owned() = std::make_unique<GameData>(directory, settings);
        instance = Owned().get();
    }
    return *instance;
}

// References obtained from Create dangle after this. Clearing `instance` is what lets a later
// Create build a new store.
void GameData::Destroy() {
    Owned().reset();
    instance = nullptr;
}

namespace {

constexpr const char* kSettingsSection = "game_data";

// The first record of `level`: a file edited by hand may hold more than one.
template <typename Records>
auto FindRecord(Records& records, int level) -> decltype(&records.front()) {
    // The return type follows the constness of `records`: the const getters receive a pointer to
    // const, KeepBest one it can write through. The pointer lasts only until the vector grows.
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const LevelRecord& r) { return r.level_number == level; });
    return found == records.end() ? nullptr : &*found;
}

// What a new player starts with unless the settings say otherwise.
struct Start {
    const char* key;
    // A pointer to member, so one loop in NewPlayer can fill differently named fields.
    std::int32_t SaveData::*field;
    int fallback;
};

constexpr auto kStarts = std::to_array<Start>({
    {Configure::player_coin, &SaveData::playerCoin, 100},
    {Configure::single_breaker, &SaveData::singleBreaker, 1},
    {Configure::row_breaker, &SaveData::rowBreaker, 1},
    {Configure::column_breaker, &SaveData::columnBreaker, 1},
    {Configure::rainbow_breaker, &SaveData::rainbowBreaker, 1},
    {Configure::oven_breaker, &SaveData::ovenBreaker, 1},
    {Configure::begin_five_moves, &SaveData::beginFiveMoves, 1},
    {Configure::begin_rainbow, &SaveData::beginRainbow, 1},
    {Configure::begin_bomb_breaker, &SaveData::beginBombBreaker, 1},
});

std::int32_t SaturatingSum(std::int32_t a, std::int32_t b) {
    // Added in 64 bits because overflow of a signed 32-bit sum is undefined. With 2147483600
    // coins, a reward of 100 stops at 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::string NoticeText(LoadNoticeKind kind) {
    switch (kind) {
    case LoadNoticeKind::None: return {};
    case LoadNoticeKind::Restored:
        return "Your saved progress was damaged. It has been restored from the last good copy; "
               "your most recent change may be missing.";
    case LoadNoticeKind::Reset:
        return "Your saved progress was damaged and could not be restored, so a new game has "
               "been started. The damaged file has been kept.";
    case LoadNoticeKind::NotSaving:
        return "Your saved progress could not be read, and it will not be saved over until the "
               "game can set the damaged file aside. Please check the game's storage.";
    }
    return {};
}

}  // namespace

SaveData GameData::NewPlayer(const Settings& settings) {
    // Fields without a row in kStarts keep the defaults of SaveData.
    SaveData data;
    for (const auto& [key, field, fallback] : kStarts)
        data.*field = settings.GetInt(kSettingsSection, key, fallback);
    return data;
}

GameData::GameData(const std::filesystem::path& directory, const Settings& settings, SaveFileCalls calls)
    : files_(directory / Configure::game_data, std::move(calls)),
      data_(NewPlayer(settings)),
      newPlayer_(data_) {
    // Members are initialised in declaration order, so newPlayer_ has copied the starting values
    // before loading can replace data_. An empty result means neither file gave data, and the new
    // game is written at once; SaveGameData refuses that write if the load left writes blocked.
    if (!LoadGameData()) SaveGameData(PrepareGameData());
}

// A file is good only if it can be read, unwrapped and parsed, and `data` is set only after all
// three. Callers therefore test `data` for good and `status` for missing; anything else is
// damaged, with the reason in `error`.
GameData::Found GameData::Examine(const std::filesystem::path& path) {
    Found found;
    auto contents = SaveFileStore::Read(path);
    found.status = contents.status;
    if (contents.status == SaveFileStore::ReadStatus::Missing) return found;
    if (contents.status == SaveFileStore::ReadStatus::Unreadable) {
        found.error = "cannot be read: " + contents.error;
        return found;
    }
    auto unwrapped = SaveFileFormat::Unwrap(contents.bytes);
    if (!unwrapped.text) {
        found.error = unwrapped.error;
        return found;
    }
    auto parsed = SaveData::FromJsonText(*unwrapped.text);
    if (!parsed.data) {
        found.error = parsed.error;
        return found;
    }
    found.data = std::move(parsed.data);
    found.text = std::move(*unwrapped.text);
    // The raw bytes are kept so that LoadGameData can put a good backup in the main file's place
    // unchanged.
    found.bytes = std::move(contents.bytes);
    return found;
}

// True when `path` is out of the way: missing, or damaged and moved aside.
bool GameData::MoveAsideIfDamaged(const Found& found, const std::filesystem::path& path) {
    if (found.status == SaveFileStore::ReadStatus::Missing) return true;
    Log().error("The game data file \"{}\" is damaged: {}", path.string(), found.error);
    return files_.MoveAside(path).has_value();
}

void GameData::Tell(LoadNoticeKind kind) { notice_ = {kind, NoticeText(kind)}; }

std::optional<std::string> GameData::LoadGameData() {
    std::error_code ec;
    Log().info("Game data file: {}", std::filesystem::absolute(files_.File(), ec).string());
    // Results of an earlier load are dropped first, so a reload can lift a block on writing.
    notice_ = {};
    writesBlocked_ = false;
    files_.RemoveTemporaries();

    Found main = Examine(files_.File());
    if (main.data) {
        data_ = std::move(*main.data);
        return std::move(main.text);
    }
    Found backup = Examine(files_.BackupFile());
    // data_ is left as it was: the starting values during construction, the current fields on a
    // later call.
    if (main.status == SaveFileStore::ReadStatus::Missing &&
        backup.status == SaveFileStore::ReadStatus::Missing)
        return std::nullopt;  // a new player

    // The save file is damaged or gone while a backup exists: never write
    // over a damaged file, and take the backup when it is good.
    writesBlocked_ = !MoveAsideIfDamaged(main, files_.File());
    if (backup.data) {
        data_ = std::move(*backup.data);
        // The backup's progress is playable either way, but while the damaged file is still in
        // place nothing may be written over it.
        if (writesBlocked_) {
            Tell(LoadNoticeKind::NotSaving);
        } else {
            Log().warn("Restored the game data from \"{}\"", files_.BackupFile().string());
            files_.Replace(backup.bytes);
            Tell(LoadNoticeKind::Restored);
        }
        return std::move(backup.text);
    }
    MoveAsideIfDamaged(backup, files_.BackupFile());
    // Taken from the copy made at construction, since on a reload data_ may hold progress from
    // this run.
    data_ = newPlayer_;
    Tell(writesBlocked_ ? LoadNoticeKind::NotSaving : LoadNoticeKind::Reset);
    return std::nullopt;
}

std::string GameData::PrepareGameData() {
    // Changes the field in memory too, not just the text, so the getter agrees with the file.
    if (data_.openedLevel == 0) data_.openedLevel = 1;
    return data_.ToJsonText();
}

bool GameData::SaveGameData(const std::string& jsonString) {
    if (writesBlocked_) {
        Log().error("Not saving \"{}\": the damaged file there could not be moved aside",
                    files_.File().string());
        return false;
    }
    // A file larger than the reader takes would read back as damaged.
    if (jsonString.size() + 32 > SaveFileStore::kMaxFileBytes) {
        Log().error("Not saving \"{}\": {} bytes of game data is more than a save file holds",
                    files_.File().string(), jsonString.size());
        return false;
    }
    return files_.Replace(SaveFileFormat::Wrap(jsonString));
}

// `field` must be a member of data_, because the save serialises data_ and not the reference. The
// new value stays in memory even when the write fails.
bool GameData::Set(std::int32_t& field, int value) {
    field = value;
    return SaveGameData(PrepareGameData());
}

bool GameData::AddPlayerCoin(int coins) { return Set(data_.playerCoin, SaturatingSum(data_.playerCoin, coins)); }

bool GameData::setFacebookID(const std::string& fbID) {
    data_.facebookID = fbID;
    return SaveGameData(PrepareGameData());
}

int GameData::GetLevelScore(int level) const {
    const auto* record = FindRecord(data_.levelStatistics, level);
    return record ? record->level_score : 0;
}

int GameData::GetLevelStar(int level) const {
    const auto* record = FindRecord(data_.levelStatistics, level);
    return record ? record->level_star : 0;
}

// Changes memory only; the callers save. A record of 5000 points and 2 stars that meets a result
// of 4000 and 3 becomes 5000 and 3.
void GameData::KeepBest(int level, int score, int star) {
    auto* found = FindRecord(data_.levelStatistics, level);
    if (!found) {
        data_.levelStatistics.push_back({level, score, star});
    } else {
        found->level_score = std::max(found->level_score, score);
        found->level_star = std::max(found->level_star, star);
    }
}

bool GameData::SaveLevelStatistics(int level, int score, int star) {
    KeepBest(level, score, star);
    return SaveGameData(PrepareGameData());
}

bool GameData::SaveLevelResult(const LevelOutcome& result) {
    KeepBest(result.level, result.score, result.star);
    // Replaying an old level never lowers progress: with level 7 open, an openLevel of 5 leaves 7,
    // while 8 raises it. All fields are changed before the single save below.
    data_.openedLevel = std::max(data_.openedLevel, result.openLevel);
    data_.playerCoin = SaturatingSum(data_.playerCoin, result.coins);
    return SaveGameData(PrepareGameData());
}

// Null means the type has no stock, as for NONE, so callers must test the result before applying
// it to data_.
std::int32_t SaveData::*GameData::BoosterField(BOOSTER_TYPE type) {
    switch (type) {
    case BOOSTER_TYPE::SINGLE_BREAKER: return &SaveData::singleBreaker;
    case BOOSTER_TYPE::COLUMN_BREAKER: return &SaveData::columnBreaker;
    case BOOSTER_TYPE::ROW_BREAKER: return &SaveData::rowBreaker;
    case BOOSTER_TYPE::RAINBOW_BREAKER: return &SaveData::rainbowBreaker;
    case BOOSTER_TYPE::OVEN_BREAKER: return &SaveData::ovenBreaker;
    case BOOSTER_TYPE::BEGIN_FIVE_MOVES: return &SaveData::beginFiveMoves;
    case BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER: return &SaveData::beginRainbow;
    case BOOSTER_TYPE::BEGIN_BOMB_BREAKER: return &SaveData::beginBombBreaker;
    case BOOSTER_TYPE::NONE: break;
    }
    return nullptr;
}

int GameData::GetBooster(BOOSTER_TYPE type) const {
    const auto field = BoosterField(type);
    return field ? data_.*field : 0;
}

bool GameData::SaveBooster(BOOSTER_TYPE type, int number) {
    const auto field = BoosterField(type);
    if (!field) {
        Log().warn("No booster stock for booster type {}", static_cast<int>(type));
        return false;
    }
    return Set(data_.*field, number);
}

bool GameData::SaveCoinAndBooster(int coin, BOOSTER_TYPE type, int number) {
    const auto field = BoosterField(type);
    if (!field) {
        Log().warn("No booster stock for booster type {}", static_cast<int>(type));
        return false;
    }
    // The whole state is copied before the first change, because PrepareGameData may alter
    // openedLevel as well. `coin` and `number` are new totals, not differences: going from 100
    // coins and 1 booster to 30 and 2, a failed write brings back 100 and 1.
    const SaveData before = data_;
    data_.playerCoin = coin;
    data_.*field = number;
    if (SaveGameData(PrepareGameData())) return true;
    data_ = before;
    return false;
}

}  // namespace crumb
