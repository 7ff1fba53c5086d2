// The daily reward's countdown and the gift's calendar days in a real time
// zone: the ctest runs these with TZ=Europe/Berlin; the fixture makes sure.
#include "daily/DailyGift.h"
#include "daily/DailyRewardManager.h"

#include "tests/daily/DailyTesting.h"

#include <gtest/gtest.h>

#include <memory>

namespace crumb {
namespace {

using testing::ZonedFakeClock;

class TimerZoneTest : public ::testing::Test {
protected:
    std::unique_ptr<DailyRewardManager> Reward() {
        return std::make_unique<DailyRewardManager>(std::vector<int>{20, 30}, world.Services());
    }
    int OpenGift() { return DailyGift(world.Services()).Open(); }

    testing::ScopedTimeZone zone{"Europe/Berlin"};
    testing::LogLines log;
    ZonedFakeClock clock{ZonedFakeClock::Local(2026, 3, 28, 12)};
    testing::DailyWorld world{clock};
};

// Counted in instants: the night summer time begins is an hour shorter, the
// night it ends an hour longer, whatever the wall clock reads.
TEST_F(TimerZoneTest, TheRewardCountsRealHoursAcrossSummerTimeChanges) {
    struct Case {
        int month, claimDay, openDay, openHour;
        float left;
    };
    const Case cases[] = {
        {3, 28, 29, 12, 3600.0f},  // 12:00 to 12:00 on the wall is 23 hours
        {3, 28, 29, 13, 0.0f},
        {10, 24, 25, 11, 0.0f},    // 12:00 to 11:00 on the wall is 24 hours
        {10, 24, 25, 10, 3600.0f},
    };
    for (const auto& c : cases) {
        world.store->DeleteAll();
        clock.Set(ZonedFakeClock::Local(2026, c.month, c.claimDay, 12));
        auto reward = Reward();
        ASSERT_TRUE(reward->OnDailyRewardReceive());
        reward->Close();
        clock.Set(ZonedFakeClock::Local(2026, c.month, c.openDay, c.openHour));
        EXPECT_EQ(Reward()->dailyRewardTimer(), c.left) << c.month << "/" << c.openDay << " " << c.openHour;
    }
}

TEST_F(TimerZoneTest, ATimeZoneChangeNeitherAddsNorTakesTime) {
    clock.Set(ZonedFakeClock::Local(2026, 6, 10, 12));  // 10:00 UTC
    auto reward = Reward();
    reward->OnDailyRewardReceive();
    reward->Close();
    testing::ScopedTimeZone newYork("America/New_York");
    clock.Set(ZonedFakeClock::Local(2026, 6, 10, 8));  // 12:00 UTC: two hours later
    EXPECT_EQ(Reward()->dailyRewardTimer(), 22 * 3600.0f);
}

TEST_F(TimerZoneTest, TheGiftFollowsTheLocalCalendar) {
    // The night summer time begins: an hour later it is a new day.
    clock.Set(ZonedFakeClock::Local(2026, 3, 28, 23, 30));
    EXPECT_EQ(OpenGift(), 1);
    clock.Set(ZonedFakeClock::Local(2026, 3, 29, 0, 30));
    EXPECT_EQ(OpenGift(), 2);

    // Paid late in Berlin, then in New York it is still that afternoon.
    clock.Set(ZonedFakeClock::Local(2026, 6, 10, 23, 30));
    EXPECT_EQ(OpenGift(), 3);
    testing::ScopedTimeZone newYork("America/New_York");
    EXPECT_EQ(OpenGift(), 0);
    clock.Set(ZonedFakeClock::Local(2026, 6, 11, 0, 5));
    EXPECT_EQ(OpenGift(), 4);
}

}  // namespace
}  // namespace crumb
