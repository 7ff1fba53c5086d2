#pragma once

#include "app/PlayScene.h"
#include "app/Recording.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace crumb {

class Automation;
class Backend;
class Game;
class GameSession;
class LevelLoader;
class ScopedWallClock;
class ServicesTable;
class TickWallClock;

// The wall clock a recorded or replayed run reads: the start moment and the
// time zone, moving on with the game's ticks.
struct RunClock {
    std::chrono::system_clock::time_point start;
    std::chrono::seconds utcOffset{0};
};

// One run of the game on a backend, set up in the order the parts need each
// other: the game with its catalogue, the wall clock of a recorded run, the
// session (save store, lives, sounds), the services table, the scenes and
// the automation file. Taken down in reverse, the scene going before the
// services its objects call.
class GameRun {
public:
    // `online` false: no online service reaches the network (a replay plays
    // what was recorded, whatever a server would answer now).
    GameRun(Backend& backend, const PlaySource& source, const std::optional<RunClock>& clock,
            const std::optional<std::string>& automationPath, bool online = true);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    Game& game() { return *game_; }
    GameSession& session() { return *session_; }
    ServicesTable& table() { return *table_; }

    // Loads the first scene: the play scene on the start's level, or the
    // scene it names; an unknown scene falls back to the first screen.
    void Start(const RecordingStart& start);
    // The platform sent the game to, or brought it back from, the background.
    void SetBackground(bool background);
    // The player left the game from its first screen or the bare map.
    bool QuitAsked() const { return quitAsked_; }

private:
    std::unique_ptr<Game> game_;
    std::unique_ptr<TickWallClock> clock_;
    std::unique_ptr<ScopedWallClock> installedClock_;
    std::unique_ptr<LevelLoader> loader_;
    std::unique_ptr<GameSession> session_;
    std::unique_ptr<ServicesTable> table_;
    std::unique_ptr<Automation> automation_;
    bool background_ = false;
    bool quitAsked_ = false;
};

}  // namespace crumb
