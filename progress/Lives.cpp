#include "progress/Lives.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "model/Configure.h"
#include "progress/DateTimeText.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>
#include <cmath>

namespace crumb {
namespace {

// Configure starts with an empty exit text; every load sets one (the empty
// date's at least), so an empty one means nothing was read yet this run.
bool Loaded(const Configure& configure) { return !configure.exitDateTime.empty(); }

bool RecordedMoment(const std::string& text) { return !IsEmptyDateTime(text) && ParseDateTime(text).has_value(); }

}  // namespace

void LoadLifeInfo(Configure& configure, Preferences& store) {
    if (!store.HasKey(pref::string_life)) {
        store.SetInt(pref::string_life, configure.maxLife);
        store.Save();
    }
    configure.exitDateTime = ReadTextPreference(store, pref::string_exit_date_time);
    configure.timer = ReadFloatPreference(store, pref::string_timer);
    configure.life = ReadIntPreference(store, pref::string_life, configure.maxLife);

    // A hand-edited or older store may hold values outside what the rules expect.
    configure.life = std::clamp(configure.life, 0, std::max(configure.maxLife, 0));
    if (!std::isfinite(configure.timer) || configure.timer < 0.0f) configure.timer = 0.0f;
}

void SaveLifeInfo(Configure& configure, Preferences& store, const WallClock& clock, bool countdownCurrent) {
    if (!Loaded(configure)) LoadLifeInfo(configure, store);
    const bool keepMoment = !countdownCurrent && RecordedMoment(configure.exitDateTime);
    const std::string exit = keepMoment ? configure.exitDateTime : NowText(clock);
    store.SetFloat(pref::string_timer, configure.timer);
    store.SetInt(pref::string_life, configure.life);
    store.SetString(pref::string_exit_date_time, exit);
    store.Save();
}

bool CanStartLevel(const Configure& configure) { return configure.life > 0; }

void SpendLife(Configure& configure, Preferences& store, const WallClock& clock) {
    if (!Loaded(configure)) LoadLifeInfo(configure, store);
    if (configure.life <= 0) return;
    const bool wasFull = configure.life >= configure.maxLife;
    configure.life -= 1;
    if (wasFull) {
        configure.timer = 0.0f;
        configure.exitDateTime = NowText(clock);
    }
    SaveLifeInfo(configure, store, clock, false);
}

}  // namespace crumb
