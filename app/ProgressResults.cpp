/*
 * Stores what a won level brings the player, then tells the online services, and keeps the booster
 * stocks for the board. Each call that needs progress looks the store up afresh through Data, so a
 * store that appears later is picked up, and without one the reads give 0. In a win the order
 * matters: the opened level is read before the save, the best score and stars after it.
 */
#include "app/ProgressResults.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"

#include <utility>

#include <algorithm>

namespace crumb {

ProgressResults::ProgressResults(GameData* data, Rules rules, Online online)
    : data_(data), rules_(std::move(rules)), online_(online) {}

GameData* ProgressResults::Data() const { return data_ ? data_ : GameData::instance; }

void ProgressResults::OnLevelStarted(int) { GamePreferences().SetInt(pref::firstTimePlay, 1); }

int ProgressResults::StarsBefore(int level) const {
    const GameData* data = Data();
    return data ? data->GetLevelStar(level) : 0;
}

void ProgressResults::OnLevelFinished(const LevelResult& result) {
    if (!result.won) return;
    GameData* data = Data();
    const int level = result.level;
    const int opened = data ? data->GetOpendedLevel() : 0;
    if (data) {
        // Record, stars, coins and the next level in one save: a kill between
        // two saves could leave three stars on a level and the next one locked.
        LevelOutcome record;
        record.level = level;
        record.score = result.score;
        record.star = result.star;
        // Only a win on the newest opened level opens another; otherwise this is 0. With maxLevel
        // 100, winning 7 when 7 is opened gives 8, winning 5 then gives 0, and winning 100 gives
        // 0.
        record.openLevel = opened == level && opened < rules_.maxLevel ? opened + 1 : 0;
        record.coins = std::max(result.bonusCoins, 0);
        if (!data->SaveLevelResult(record)) Log().error("The result of level {} was not saved", level);
    }
    // Read back from the store after the save, so a weaker replay posts what the store holds, not
    // this run's result.
    if (online_.login && online_.login->IsLoggedIn() && online_.scoreServer)
        online_.scoreServer->PostScoreStar(online_.login->UserId(), level,
                                           data ? data->GetLevelScore(level) : result.score,
                                           data ? data->GetLevelStar(level) : result.star);
    if (online_.gameServices && data) online_.gameServices->ReportScore(rules_.leaderboardId, opened);
}

int ProgressResults::Amount(BOOSTER_TYPE type) const {
    const GameData* data = Data();
    return data ? data->GetBooster(type) : 0;
}

// False means nothing was taken, either because there is no store or the stock is below 1.
bool ProgressResults::Use(BOOSTER_TYPE type) {
    GameData* data = Data();
    if (!data) return false;
    const int stock = data->GetBooster(type);
    if (stock < 1) return false;
    // The stock is taken in memory even when the file could not be written.
    if (!data->SaveBooster(type, stock - 1)) Log().error("The stock of booster {} was not saved", static_cast<int>(type));
    return true;
}

}  // namespace crumb
