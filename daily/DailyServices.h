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
    // its store and clock, and DailyRandom(). Null progress becomes the
    // game's store when there is one.
    DailyServices WithDefaults() const;
};

// The daily features' own generator (the wheel's prize). Its draws are game
// state, paid and saved, so a run seeds it with the game's generator; but
// apart from it, so a spin on the map never moves the boards that follow.
Random& DailyRandom();

}  // namespace crumb
