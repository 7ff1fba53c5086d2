#pragma once

namespace crumb {

class Configure;
class Preferences;
class WallClock;

// The lives state sits on Configure (`life`, `timer`, `exitDateTime`) so it
// outlives scenes. Between the map's life bar and these calls one rule holds:
// while no life bar is counting, `timer` is the countdown as it stood at
// `exitDateTime`, and the store's three keys say the same.

// Reads the three lives keys into Configure; the very first start also writes
// the full count. The app calls it once at start, before anything can save.
void LoadLifeInfo(Configure& configure, Preferences& store);

// Writes the three lives keys and flushes the store. `countdownCurrent` says
// the life bar has counted the timer up to now; otherwise the countdown stood
// still since `exitDateTime`, and that moment is kept so the time spent in a
// level or while closed is still credited.
void SaveLifeInfo(Configure& configure, Preferences& store, const WallClock& clock, bool countdownCurrent);

// A level can be started only with a life left; with none the map opens the
// life popup instead.
bool CanStartLevel(const Configure& configure);

// A lost or abandoned level costs one life (never below 0). Spending the first
// life of a full set starts the countdown now; spending another leaves the
// running countdown alone. Saved at once, so closing the game cannot undo it.
void SpendLife(Configure& configure, Preferences& store, const WallClock& clock);

}  // namespace crumb
