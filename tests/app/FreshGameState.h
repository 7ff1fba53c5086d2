#pragma once

#include "engine/DataDirectory.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "tests/progress/ProgressTesting.h"

#include <utility>

namespace crumb::testing {

// What a whole game needs around it in a test: a fresh data directory with
// fresh preferences, the shipped settings and a fake wall clock, all put
// back as they were afterwards. Fixtures derive from it first, so a game they
// hold is gone before the preferences and settings it used are.
struct FreshGameState {
    TempDir dir;
    FakeWallClock clock{FakeWallClock::FromUtc(2026, 12, 23, 10, 0, 0)};
    ScopedWallClock scopedClock{clock};
    Preferences store{dir.Path() / "prefs.json"};
    Preferences* previousStore = SetGamePreferences(&store);
    Configure configure{GameSettings()};
    Configure* previousConfigure = std::exchange(Configure::instance, &configure);

    FreshGameState() { DataDirectory::Set(dir.Path()); }
    ~FreshGameState() {
        Configure::instance = previousConfigure;
        SetGamePreferences(previousStore);
    }
    FreshGameState(const FreshGameState&) = delete;
    FreshGameState& operator=(const FreshGameState&) = delete;
};

}  // namespace crumb::testing
