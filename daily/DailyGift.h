#pragma once

#include "daily/DailyPay.h"
#include "daily/DailyServices.h"

#include <cstdint>

namespace crumb {

// The seven-day gift calendar: opening it on a new calendar day pays that
// day of the cycle at once, and a rewarded video pays it a second time.
// After day 7 the next new day starts again at day 1; missed days do not
// reset the cycle.
//
// Days are whole local calendar days (days since 1970-01-01), not days of
// the year, kept in "PrevDay" (the last payment) and "GetGiftVideo" (the last
// video payment): the same date a year later is a new day, and a clock set
// back pays nothing until it reaches a day after the last one paid. (Moving a
// future day back to today would let a clock set back and forward again pay
// twice, so a clock that was far ahead at a payment holds off the next one.)
class DailyGift {
public:
    static constexpr int kDays = 7;
    static constexpr int kCoinsPerDay = 20;
    static constexpr int kDay3SingleBoosters = 3;
    // Day 7 pays its coins twice and one rainbow booster.
    static constexpr BOOSTER_TYPE kDay7Booster = BOOSTER_TYPE::RAINBOW_BREAKER;

    explicit DailyGift(DailyServices services = {});

    // What day `day` (1-7) of the cycle pays.
    static DailyGrant GiftOfDay(int day);

    // Whether today is a day not yet paid.
    bool IsNewDay() const;
    // The popup opens: on a new day the next day of the cycle is paid and
    // saved at once (the stamp animation only shows it). The day paid (1-7),
    // or 0 when today was already paid or the payment could not be saved.
    int Open();
    // Days paid in the current cycle, 0-7.
    int dailygift() const { return dailygift_; }
    // The video button: today's gift was paid and no video paid it again yet.
    bool CanWatchVideo() const;
    // A rewarded video finished: today's gift is paid again without moving
    // the cycle on. False when it is not allowed now (a second callback).
    bool GetGiftByVideos();

private:
    std::int64_t Today() const;

    DailyServices services_;
    int dailygift_ = 0;
};

}  // namespace crumb
