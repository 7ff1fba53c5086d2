#include "daily/DailyMission.h"
#include "daily/PopupDailyMissionComplete.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "tests/map/MapTesting.h"

namespace crumb {
namespace {

// One mission a group, so every draw is known.
const std::string kTable =
    "MISSION_ID,LIST_ORDER,SHOP_ID,MISSION_CHANCE,MISSION_TEXT,MISSION_TYPE,MISSION_NUM,REWARD_TYPE,REWARD_NUM\n"
    "1,1,0,1000,\"Crunch 30 blue cookies\",BLUE,30,GOLD,20\n"
    "2,2,0,1000,\"Crunch 30 red cookies\",RED,30,ITEM1,2\n"
    "3,3,0,1000,\"Break 3 blue row breakers\",RUBY_R,3,ITEM2,1\n"
    "4,4,0,1000,\"Let 2 rainbows loose\",RAINBOW,2,ITEM3,1\n"
    "5,5,0,1000,\"Use the row booster\",USE_ITEM3,1,GOLD,20\n"
    "6,6,0,1000,\"Finish all 5\",MISSION_CLEAR,5,GOLD,60\n";

constexpr const char* kToast = "Canvas/PopupDailyMissionComplete/Panel";

class MapDailyTest : public testing::MapTest {
protected:
    MapDailyTest() { services.dailyMissions = &missions; }
    // The scene's toast points at the missions: it goes first.
    ~MapDailyTest() override { scene().DestroyAll(); }

    // The map left for a level and built again, as the scenes do.
    void ShowMapAgain() {
        scene().DestroyAll();
        runner.RunFor(0.1);
        ShowMap();
    }
    bool ToastShown() {
        GameObject* panel = Object(kToast);
        return panel && panel->activeSelf();
    }

    FakeWallClock clock{FakeWallClock::FromUtc(2026, 3, 10, 10, 0)};
    Random random{7};
    DailyMission missions{MissionTable::FromText(kTable, "m.csv"), DailyServices{&store, &clock, &random, data.get()}};
};

TEST_F(MapDailyTest, EachMapStartDrawsANewMissionDayAndShowsTheToastsStillWaiting) {
    ASSERT_EQ(missions.GetInfo(0).id, 0) << "a first run has drawn nothing yet";
    ShowMap();
    EXPECT_EQ(missions.GetInfo(0).id, 1) << "the first map start draws the day";
    EXPECT_FALSE(ToastShown());

    // A mission done in a level left before its toast had shown (no scene
    // showed it here): the map shows it, and the same day keeps the missions.
    missions.AddProgress(MISSION_TYPE::BLUE, 30);
    ShowMapAgain();
    EXPECT_TRUE(ToastShown());
    EXPECT_EQ(TextOf(std::string(kToast) + "/Progress"), "30/30");
    EXPECT_EQ(missions.GetProgress(0), 30);
    runner.RunFor(PopupDailyMissionComplete::kShowSeconds + 0.5f);
    EXPECT_FALSE(ToastShown());

    // 06:59 the next morning is still today; at 07:00 the map draws anew,
    // and the toast of a mission of yesterday never shows.
    clock.Set(FakeWallClock::FromUtc(2026, 3, 11, 6, 59));
    ShowMapAgain();
    EXPECT_EQ(missions.GetProgress(0), 30);
    missions.AddProgress(MISSION_TYPE::RED, 30);
    clock.Set(FakeWallClock::FromUtc(2026, 3, 11, 7, 0));
    ShowMapAgain();
    EXPECT_EQ(missions.GetProgress(0), 0);
    EXPECT_EQ(missions.GetProgress(1), 0);
    EXPECT_TRUE(missions.GetData().is_new);
    EXPECT_FALSE(ToastShown());
}

}  // namespace
}  // namespace crumb
