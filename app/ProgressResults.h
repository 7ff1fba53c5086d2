#pragma once

#include "board/BoardServices.h"

#include <string>
#include <utility>

// The game's own listener of a finished level and keeper of booster stocks:
// the player's progress. It lives here because the board's interfaces are
// above the progress store: only the app sees both.

namespace crumb {

class GameData;

class ProgressResults final : public LevelResults, public BoosterStocks {
public:
    struct Rules {
        int maxLevel = 100;  // the last level: winning it opens no further one
        std::string leaderboardId;  // the game services' high-level board
    };
    // The online services a won level is posted to; any may be null.
    struct Online {
        ScoreServer* scoreServer = nullptr;
        SocialLogin* login = nullptr;
        GameServices* gameServices = nullptr;
    };
    // `data` null: the game's store (GameData::instance) at the time of each
    // call; without either nothing is stored and no booster has stock.
    ProgressResults(GameData* data, Rules rules, Online online);
    ProgressResults(GameData* data, Rules rules) : ProgressResults(data, std::move(rules), Online{}) {}

    // The player has played: the map's first-run help is not needed again.
    void OnLevelStarted(int level) override;
    int StarsBefore(int level) const override;
    // A won level: the best score and stars, the next level opened, the star
    // coins, then the score server hears the best so far and the leaderboard
    // the opened level as it was before this win. A lost one stores nothing.
    void OnLevelFinished(const LevelResult& result) override;

    int Amount(BOOSTER_TYPE type) const override;
    bool Use(BOOSTER_TYPE type) override;

private:
    GameData* Data() const;

    GameData* data_;
    Rules rules_;
    Online online_;
};

}  // namespace crumb
