// The mission day in a real time zone with summer time: these tests run with
// TZ=Europe/Berlin (the ctest sets it; the fixture makes sure).
#include "daily/DailyMission.h"

#include "daily/DailyTime.h"
#include "tests/daily/DailyTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace crumb {
namespace {

using testing::ZonedFakeClock;

constexpr const char* kTable =
    "MISSION_ID,LIST_ORDER,SHOP_ID,MISSION_CHANCE,MISSION_TEXT,MISSION_TYPE,MISSION_NUM,REWARD_TYPE,REWARD_NUM\n"
    "1,1,0,1000,\"Crunch 30 blue cookies\",BLUE,30,GOLD,20\n"
    "2,2,0,1000,\"Crunch 30 red cookies\",RED,30,ITEM1,2\n"
    "3,3,0,1000,\"Break 3 blue row breakers\",RUBY_R,3,ITEM2,1\n"
    "4,4,0,1000,\"Let 2 rainbows loose\",RAINBOW,2,ITEM3,1\n"
    "5,5,0,1000,\"Use the row booster\",USE_ITEM3,1,GOLD,20\n"
    "6,6,0,1000,\"Finish all 5\",MISSION_CLEAR,5,GOLD,60\n";

class MissionZoneTest : public ::testing::Test {
protected:
    DailyMission& Start() {
        missions = std::make_unique<DailyMission>(MissionTable::FromText(kTable), world.Services());
        return *missions;
    }

    testing::ScopedTimeZone zone{"Europe/Berlin"};
    testing::LogLines log;
    ZonedFakeClock clock{ZonedFakeClock::Local(2026, 3, 28, 8)};
    testing::DailyWorld world{clock};
    std::unique_ptr<DailyMission> missions;
};

// Summer time begins on 29 March 2026 at 02:00 and ends on 25 October at
// 03:00: the night before each is 23 or 25 hours long, and the day still
// turns at 07:00 on the wall.
TEST_F(MissionZoneTest, TheDayTurnsAtSevenAcrossSummerTimeChanges) {
    struct Case {
        int month, drawDay, drawHour;
        int checkDay;
    };
    const Case cases[] = {{3, 28, 8, 29}, {10, 24, 7, 25}, {3, 28, 23, 29}, {10, 24, 23, 25}};
    for (const auto& c : cases) {
        world.store->DeleteAll();
        clock.Set(clock.Local(2026, c.month, c.drawDay, c.drawHour));
        Start().CheckRefresh();
        clock.Set(clock.Local(2026, c.month, c.checkDay, 6, 59));
        EXPECT_FALSE(missions->CheckRefresh()) << c.month << "/" << c.checkDay << " 06:59";
        clock.Set(clock.Local(2026, c.month, c.checkDay, 7, 0));
        EXPECT_TRUE(missions->CheckRefresh()) << c.month << "/" << c.checkDay << " 07:00";
    }
}

TEST_F(MissionZoneTest, FlyingWestOrEastKeepsTheDaysMissions) {
    // Drawn in Berlin at 08:00 on 10 June (06:00 UTC), then the phone moves
    // to New York, where it is 02:00 the same day: yesterday's mission day
    // there, and no reason to redraw.
    clock.Set(clock.Local(2026, 6, 10, 8));
    Start().CheckRefresh();
    missions->AddProgress(MISSION_TYPE::BLUE, 9);
    {
        testing::ScopedTimeZone newYork("America/New_York");
        EXPECT_EQ(clock.ToLocal(clock.Now()).hour, 2);
        EXPECT_FALSE(missions->CheckRefresh());
        EXPECT_EQ(missions->GetProgress(0), 9);
        clock.Set(clock.Local(2026, 6, 10, 7));
        EXPECT_TRUE(missions->CheckRefresh());

        // Drawn at 20:00 in New York, back in Berlin it is 02:00 next morning.
        clock.Set(clock.Local(2026, 6, 10, 20));
        missions->AddProgress(MISSION_TYPE::BLUE, 4);
    }
    EXPECT_EQ(clock.ToLocal(clock.Now()).hour, 2);
    EXPECT_FALSE(missions->CheckRefresh());
    EXPECT_EQ(missions->GetProgress(0), 4);
    clock.Set(clock.Local(2026, 6, 11, 7));
    EXPECT_TRUE(missions->CheckRefresh());
}

}  // namespace
}  // namespace crumb
