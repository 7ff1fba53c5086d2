/*
 * Pays the gift of the next day in a seven-day cycle, and a second time for a video. Open and
 * GetGiftByVideos share one order: check the day, pay, then record the payment in the store and
 * save it. dailygift_ mirrors the stored day of the cycle, which the video payment reads but does
 * not move.
 */
#include "daily/DailyGift.h"

#include "daily/DailyTime.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "progress/PreferenceKeys.h"

#include <algorithm>

namespace crumb {

DailyGift::DailyGift(DailyServices services) : services_(services.WithDefaults()) {
    // A stored value outside 0 to 7 is brought inside, so Open continues from a real day.
    dailygift_ = std::clamp(services_.store->GetInt(pref::dailygift), 0, kDays);
}

DailyGrant DailyGift::GiftOfDay(int day) {
    DailyGrant grant{kCoinsPerDay * day, {}};
    if (day == 3) grant.boosters.push_back({BOOSTER_TYPE::SINGLE_BREAKER, kDay3SingleBoosters});
    if (day == kDays) {
        // Day 7 gives 20 * 7 = 140 coins, doubled to 280.
        grant.coins *= 2;
        grant.boosters.push_back({kDay7Booster, 1});
    }
    return grant;
}

std::int64_t DailyGift::Today() const { return DailyTime::LocalDay(*services_.clock, services_.clock->Now()); }

bool DailyGift::IsNewDay() const {
    const Preferences& store = *services_.store;
    return !store.HasKey(pref::PrevDay) || store.GetInt(pref::PrevDay) < Today();
}

int DailyGift::Open() {
    if (!IsNewDay() || !services_.gameData) return 0;
    Preferences& store = *services_.store;
    const bool restart = dailygift_ >= kDays;
    const int day = restart ? 1 : dailygift_ + 1;
    // A failed payment returns before anything is recorded, so the same day can be tried again.
    if (!PayGrant(*services_.gameData, GiftOfDay(day))) return 0;
    if (restart) store.SetInt(pref::DailyReset, 1);
    dailygift_ = day;
    store.SetInt(pref::dailygift, day);
    store.SetInt(pref::PrevDay, static_cast<int>(Today()));
    store.Save();
    return day;
}

bool DailyGift::CanWatchVideo() const {
    const Preferences& store = *services_.store;
    const std::int64_t today = Today();
    return dailygift_ >= 1 && store.HasKey(pref::PrevDay) && store.GetInt(pref::PrevDay) == today &&
           store.GetInt(pref::GetGiftVideo) < today;
}

bool DailyGift::GetGiftByVideos() {
    if (!CanWatchVideo() || !services_.gameData) return false;
    if (!PayGrant(*services_.gameData, GiftOfDay(dailygift_))) return false;
    services_.store->SetInt(pref::GetGiftVideo, static_cast<int>(Today()));
    services_.store->Save();
    return true;
}

}  // namespace crumb
