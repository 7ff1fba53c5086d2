#pragma once

#include "daily/DailyServices.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "tests/progress/ProgressTesting.h"
#include "tests/support/LogLines.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

namespace crumb::testing {

// A wall clock that stands still until moved, reading the calendar in the
// process's time zone (TZ), with its summer time rules.
class ZonedFakeClock final : public WallClock {
public:
    explicit ZonedFakeClock(TimePoint start) : now_(start) {}
    void Set(TimePoint moment) { now_ = moment; }
    void Advance(std::chrono::system_clock::duration by) { now_ += by; }
    TimePoint Now() const override { return now_; }
    LocalDateTime ToLocal(TimePoint moment) const override { return real_.ToLocal(moment); }
    TimePoint FromLocal(const LocalDateTime& local) const override { return real_.FromLocal(local); }
    // The moment the local clock shows this reading (in summer or winter time
    // as the zone rules say).
    static TimePoint Local(int year, int month, int day, int hour, int minute = 0) {
        return RealWallClock().FromLocal({year, month, day, hour, minute, 0, 1, 0});
    }

private:
    TimePoint now_;
    RealWallClock real_;
};

// Runs the process in `zone` while it lives, then goes back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (previous_) ::setenv("TZ", previous_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// A preference store and a progress file in a temporary directory, a seeded
// generator, and the clock a test chooses. Restart() is a new run of the game
// (a kill, then a start): both are read again from their files.
class DailyWorld {
public:
    explicit DailyWorld(const WallClock& clock) : clock_(&clock) { Restart(); }

    void Restart() {
        data.reset();
        store.reset();
        // The real calls without the syncs: a kill here is a process ending,
        // not a power cut, so syncing only costs time.
        auto fs = FileSystem::Real();
        fs.sync = [](int) { return 0; };
        fs.syncDirectory = [](const std::filesystem::path&) { return 0; };
        store = std::make_unique<Preferences>(dir / "prefs.json", std::move(fs));
        auto calls = CallsWithoutSync();
        const auto open = calls.openForWrite;
        calls.openForWrite = [open, full = diskFull](const std::filesystem::path& path, int& fd) {
            return *full ? ENOSPC : open(path, fd);
        };
        data = std::make_unique<GameData>(dir.Path(), settings, std::move(calls));
    }
    // What a kill keeps: the store as it was last written to disk.
    void Kill() {
        data.reset();
        store.reset();
    }

    DailyServices Services() { return {store.get(), clock_, &random, data.get()}; }
    int Coins() const { return data->GetPlayerCoin(); }

    TempDir dir;
    Settings settings = Settings::FromText(
        R"({"game_data": {"player_coin": 100, "single_breaker": 0, "row_breaker": 0, "column_breaker": 0,
            "rainbow_breaker": 0, "oven_breaker": 0, "begin_five_moves": 0, "begin_rainbow": 0,
            "begin_bomb_breaker": 0}})",
        "test settings");
    Random random{20261223};
    // While set, the progress file cannot be written.
    std::shared_ptr<bool> diskFull = std::make_shared<bool>(false);
    std::unique_ptr<Preferences> store;
    std::unique_ptr<GameData> data;

private:
    const WallClock* clock_;
};

}  // namespace crumb::testing
