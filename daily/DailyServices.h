#pragma once

namespace crumb {

class GameData;
class Preferences;
class Random;
class WallClock;

// What the daily features read and write: the preference store for their
// state, the wall clock, a random generator for draws and the player's
// progress where rewards are paid.
struct DailyServices {
    Preferences* store = nullptr;
    const WallClock* clock = nullptr;
    Random* random = nullptr;
    GameData* gameData = nullptr;  // null pays nothing

    // The same, with every null but the progress filled with the game's own:
    // its store and clock, and a generator of the daily features' own (their
    // draws must not move the board's sequence, which replays rely on). Null
    // progress becomes the game's store when there is one.
    DailyServices WithDefaults() const;
};

}  // namespace crumb
