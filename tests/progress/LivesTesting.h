#pragma once

#include "engine/GameTime.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/WallClock.h"
#include "model/Configure.h"
#include "progress/DateTimeText.h"
#include "progress/Life.h"
#include "tests/progress/ProgressTesting.h"

#include <memory>
#include <string>

namespace crumb::testing {

// A headless map with a fake wall clock and a preference store in a
// temporary directory: five lives, one every 30 minutes unless a test says
// otherwise. Installs itself as the game's Configure, store and clock.
class LivesFixture : public ::testing::Test {
protected:
    static constexpr float kThirtyMinutes = 30 * 60;

    LivesFixture()
        : clock(FakeWallClock::FromUtc(2026, 12, 23, 10, 0, 0)),
          scopedClock(clock),
          store(std::make_unique<Preferences>(dir / "prefs.json")) {
        configure.maxLife = 5;
        configure.lifeRecoveryMinute = 30;
        previousConfigure = Configure::instance;
        Configure::instance = &configure;
        previousStore = SetGamePreferences(store.get());
    }
    ~LivesFixture() override {
        SetGamePreferences(previousStore);
        Configure::instance = previousConfigure;
    }

    // What a previous run left in the store.
    void Stored(int life, float timer, const std::string& exit) {
        store->SetInt("string_life", life);
        store->SetFloat("string_timer", timer);
        store->SetString("string_exit_date_time", exit);
        store->Save();
    }
    std::string Now() const { return NowText(clock); }
    std::string SecondsAgo(int seconds) const {
        return FormatDateTime(clock.ToLocal(clock.Now() - std::chrono::seconds(seconds)));
    }

    // The map opens: a new life bar, as the map scene makes it.
    Life& OpenMap() {
        bar = scene.CreateObject(Life::kObjectName)->AddComponent<Life>();
        return *bar;
    }
    // The map closes (the scene change destroys the bar at the frame's end).
    void CloseMap() {
        scene.Destroy(&bar->gameObject());
        scene.FlushDestroyed();
        bar = nullptr;
    }
    // A new run of the game: nothing in memory, the same store file.
    void Restart() {
        if (bar) CloseMap();
        const int maxLife = configure.maxLife;
        configure = Configure();
        configure.maxLife = maxLife;
        configure.lifeRecoveryMinute = 30;
        SetGamePreferences(nullptr);
        store = std::make_unique<Preferences>(dir / "prefs.json");
        SetGamePreferences(store.get());
    }

    TempDir dir;
    FakeWallClock clock;
    ScopedWallClock scopedClock;
    std::unique_ptr<Preferences> store;
    Configure configure;
    GameTime time;
    Scheduler scheduler{time};
    Scene scene{scheduler};
    Life* bar = nullptr;

private:
    Configure* previousConfigure = nullptr;
    Preferences* previousStore = nullptr;
};

}  // namespace crumb::testing
