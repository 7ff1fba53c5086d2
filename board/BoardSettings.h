#pragma once

// The settings the board reads (the game's configuration supplies them; these
// defaults are what the shipped settings file is expected to hold and what the
// tests and the benchmarks use).

#include <string>

namespace crumb {

struct BoardSettings {
    float swapTime = 0.2f;      // one swap movement, and the swap back
    float destroyTime = 0.2f;   // a piece shrinking away; also how long a caged piece stays untouchable
    float dropTime = 0.1f;      // a fall of one cell height
    float changingTime = 0.5f;  // a combined breaker growing before it fires
    bool checkSwap = true;      // false: every swap is accepted, even without a match
    int scoreItem = 60;
    int finishedScoreItem = 120;
    int bonus1Star = 10;  // coins for a level's first win with 1, 2 or 3 stars
    int bonus2Star = 20;
    int bonus3Star = 30;
    int encouragingPopup = 4;  // cascade wave from which an encouraging popup shows
    int plusMoves = 5;
    bool showHint = false;
    float hintDelay = 5.0f;  // idle seconds before a hint shakes
    bool beginFiveMoves = false;
    bool beginRainbow = false;
    bool beginBombBreaker = false;
    bool touchIsSwallowed = false;
};

}  // namespace crumb
