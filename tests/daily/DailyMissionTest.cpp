/*
 * Drives DailyMission through its whole day: the draw of six missions, their progress, the claims
 * and the saved state. Most tests call Start, then CheckRefresh to draw, then AddProgress, and
 * read the slots back by index. The mission day follows the fake clock and turns at 07:00, so time
 * passes only when a test moves that clock. Restarts throw away the object and keep what reached
 * the files, which is how the tests show that rewards and progress are neither lost nor paid
 * twice. The last test covers the adapter that passes on reports from the board and other
 * features.
 */
#include "daily/DailyMission.h"

#include "daily/DailyMissionReports.h"
#include "daily/DailyTime.h"
#include "tests/daily/DailyTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace crumb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Clock = FakeWallClock;
using Type = MISSION_TYPE;

// Shared by kTable and the draw test's own table, so the rows of both have to give their nine
// cells in this order.
constexpr const char* kHeader =
    "MISSION_ID,LIST_ORDER,SHOP_ID,MISSION_CHANCE,MISSION_TEXT,MISSION_TYPE,MISSION_NUM,REWARD_TYPE,REWARD_NUM\n";

// One mission per group, so every draw is known.
const std::string kTable = std::string(kHeader) +
                           "1,1,0,1000,\"Crunch 30 blue cookies\",BLUE,30,GOLD,20\n"
                           "2,2,0,1000,\"Crunch 30 red cookies\",RED,30,ITEM1,2\n"
                           "3,3,0,1000,\"Break 3 blue row breakers\",RUBY_R,3,ITEM2,1\n"
                           "4,4,0,1000,\"Let 2 rainbows loose\",RAINBOW,2,ITEM3,1\n"
                           "5,5,0,1000,\"Use the row booster\",USE_ITEM3,1,GOLD,20\n"
                           "6,6,0,1000,\"Finish all 3\",MISSION_CLEAR,3,GOLD,60\n";

// Slots are numbered from 0 while LIST_ORDER in the table counts from 1, so slot 0 holds a mission
// of group 1 and slot 5 the sixth mission. The world uses the clock and the missions use the
// world, which fixes the order of the members.
class DailyMissionTest : public ::testing::Test {
protected:
    // Builds the missions on the world as it stands, so a state put into the store beforehand is
    // the one that gets loaded. With an empty store the first draw is left to CheckRefresh.
    DailyMission& Start(const std::string& table = kTable) {
        missions = std::make_unique<DailyMission>(MissionTable::FromText(table, "m.csv"), world.Services());
        return *missions;
    }
    // The frame loop writes the preferences changed during the frame.
    void Frame() { world.store->SaveIfDirty(); }
    // A kill and a new start: only what reached the files is left.
    DailyMission& Restart() {
        // The missions go first because they were built on the services of the world being
        // restarted. The new object gets kTable again, so a test with its own table has to do
        // these steps by hand.
        missions.reset();
        world.Restart();
        return Start();
    }
    void At(Clock::TimePoint moment) { clock.Set(moment); }
    std::vector<int> Progress() const {
        std::vector<int> progress;
        for (int idx = 0; idx < DailyMission::MAX_DATA_CNT; ++idx) progress.push_back(missions->GetProgress(idx));
        return progress;
    }

    testing::LogLines log;
    Clock clock{Clock::FromUtc(2026, 3, 10, 10, 0)};
    testing::DailyWorld world{clock};
    std::unique_ptr<DailyMission> missions;
};

// ---- the day turns at 07:00 ----

TEST_F(DailyMissionTest, TheMissionDayTurnsAtSevenWhateverTimeTheLastDrawWas) {
    struct Check {
        Clock::TimePoint at;
        bool newDay;
    };
    struct Case {
        const char* name;
        Clock::TimePoint firstRun;
        std::vector<Check> checks;
    };
    const auto T = [](int day, int hour, int minute = 0, int second = 0) {
        return Clock::FromUtc(2026, 3, day, hour, minute, second);
    };
    // The checks of a case run one after another on the same missions, so each depends on the
    // draws before it. In the last case 05:00 on the 10th still belongs to the 9th, which is a new
    // day after the 7th and draws; 07:00 then starts the 10th and draws again, and 20:00 finds
    // nothing new.
    const std::vector<Case> cases = {
        // Drawn at 08:00, the missions live until 07:00 tomorrow, not minutes.
        {"first run at 08:00", T(10, 8), {{T(10, 8, 5), false}, {T(11, 6, 59, 59), false}, {T(11, 7), true}}},
        {"first run at 10:00", T(10, 10), {{T(10, 23, 59), false}, {T(11, 6, 59), false}, {T(11, 7), true}}},
        // Before 07:00 the day still belongs to yesterday.
        {"first run at 06:30", T(10, 6, 30), {{T(10, 6, 59), false}, {T(10, 7), true}}},
        {"drawn yesterday at 23:00", T(9, 23), {{T(10, 6, 30), false}, {T(10, 7), true}}},
        {"three days away, back at 05:00", T(7, 10),
         {{T(10, 5), true}, {T(10, 6, 59), false}, {T(10, 7), true}, {T(10, 20), false}}},
    };
    for (const auto& c : cases) {
        // Without this the case would load the missions of the one before and would not be a first
        // run.
        world.store->DeleteAll();
        At(c.firstRun);
        Start();
        ASSERT_TRUE(missions->CheckRefresh()) << c.name;
        for (const auto& check : c.checks) {
            // Gives slot 0 some progress before each check, so that missions kept and missions
            // drawn afresh cannot look the same.
            missions->AddProgress(Type::BLUE, 1);
            const int before = missions->GetProgress(0);
            At(check.at);
            EXPECT_EQ(missions->CheckRefresh(), check.newDay) << c.name << " at " << DailyTime::InstantText(check.at);
            EXPECT_EQ(missions->GetProgress(0), check.newDay ? 0 : before) << c.name;
        }
    }
}

TEST_F(DailyMissionTest, AClockSetBackKeepsTheMissionsAndTheNextMorningDrawsAgain) {
    Start().CheckRefresh();
    missions->AddProgress(Type::BLUE, 12);

    // A day back: no new missions, none lost, and the stamp is now.
    At(Clock::FromUtc(2026, 3, 9, 10, 0));
    EXPECT_FALSE(missions->CheckRefresh());
    EXPECT_EQ(missions->GetProgress(0), 12);
    EXPECT_EQ(missions->GetData().save_ticks, DailyTime::Ticks(clock.Now()));

    // This is earlier than the first draw, made on the 10th at 10:00. It counts as a new day only
    // because the stamp was moved back to the 9th; with the old stamp the player would wait until
    // the 11th.
    At(Clock::FromUtc(2026, 3, 10, 7, 0));
    EXPECT_TRUE(missions->CheckRefresh());
}

TEST_F(DailyMissionTest, AClockSetAYearAheadAndBackHoldsOffNewMissionsForOneNightOnly) {
    At(Clock::FromUtc(2027, 3, 10, 10, 0));
    Start().CheckRefresh();
    // The stamp is now almost a year in the future. This check draws nothing but has to bring the
    // stamp back to the present, or the next morning would not count as new either.
    At(Clock::FromUtc(2026, 3, 10, 11, 0));
    EXPECT_FALSE(missions->CheckRefresh());
    At(Clock::FromUtc(2026, 3, 11, 7, 0));
    EXPECT_TRUE(missions->CheckRefresh());
}

TEST_F(DailyMissionTest, AClockSetForwardDrawsANewDay) {
    Start().CheckRefresh();
    clock.AdvanceDays(2);
    EXPECT_TRUE(missions->CheckRefresh());
    EXPECT_TRUE(missions->IsNew());
}

TEST_F(DailyMissionTest, TheDrawAndItsStampSurviveARestart) {
    Start().CheckRefresh();
    missions->AddProgress(Type::RED, 7);
    // The write has to come before the restart, which keeps only what is in the files.
    Frame();
    Restart();
    EXPECT_FALSE(missions->CheckRefresh());
    EXPECT_EQ(missions->GetProgress(1), 7);
    EXPECT_EQ(missions->GetDescription(1), "Crunch 30 red cookies");
}

// ---- the draw ----

TEST_F(DailyMissionTest, EachSlotDrawsFromItsGroupByChance) {
    // Group 1: 900 and 100 out of 1000. Group 2 sums to 400 only: its rows
    // share the draw 3 to 1. Group 3 passes 1000 at its second row, so the
    // third is never drawn.
    const std::string table = std::string(kHeader) +
                              "1,1,0,900,\"a\",BLUE,3,GOLD,1\n"
                              "2,1,0,100,\"b\",GREEN,3,GOLD,1\n"
                              "3,2,0,300,\"c\",RED,3,GOLD,1\n"
                              "4,2,0,100,\"d\",ORANGE,3,GOLD,1\n"
                              "5,3,0,600,\"e\",RUBY_R,3,GOLD,1\n"
                              "6,3,0,400,\"f\",TOPAZ_R,3,GOLD,1\n"
                              "7,3,0,500,\"g\",RAINBOW,3,GOLD,1\n"
                              "8,4,0,1000,\"h\",RAINBOW,2,GOLD,1\n"
                              "9,5,0,1000,\"i\",USE_ITEM3,1,GOLD,1\n"
                              "10,6,0,1000,\"j\",MISSION_CLEAR,3,GOLD,1\n";
    Start(table);
    std::map<int, int> drawn;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        // A day forward each round, so that each CheckRefresh draws all six slots again.
        clock.AdvanceDays(1);
        ASSERT_TRUE(missions->CheckRefresh());
        for (int slot = 0; slot < 6; ++slot) {
            const int id = missions->GetInfo(slot).id;
            // A mission must come from the group of its own slot, whatever the chances.
            ASSERT_EQ(missions->GetBook(id).LIST_ORDER, slot + 1);
            ++drawn[id];
        }
    }
    // The expected shares are 900 of 1000, 300 of the 400 that group 2 adds up to, and 600 of
    // 1000. The tolerances are about four standard deviations for 4000 draws, so fewer draws would
    // need wider ones.
    EXPECT_NEAR(drawn[1] / double(kDraws), 0.9, 0.02);
    EXPECT_NEAR(drawn[3] / double(kDraws), 0.75, 0.03);
    EXPECT_NEAR(drawn[5] / double(kDraws), 0.6, 0.03);
    EXPECT_EQ(drawn[7], 0);
}

TEST_F(DailyMissionTest, AGroupWithNothingToDrawLeavesItsSlotEmptyAndTheDrawEnds) {
    std::string table = kTable;
    // Sets the chance of the only row in group 3 to 0. The 10 is the length of the text being
    // replaced; if kTable changes so that it is no longer found, replace throws.
    table.replace(table.find("3,3,0,1000"), 10, "3,3,0,0");
    Start(table);
    EXPECT_THAT(log.Errors(), IsEmpty());  // the table's problems are for its loader and checker
    ASSERT_TRUE(missions->CheckRefresh());
    // Id 0 marks an empty slot. The slots after it are still drawn, as slot 3 shows below.
    EXPECT_EQ(missions->GetInfo(2).id, 0);
    EXPECT_FALSE(missions->IsComplete(2));
    EXPECT_EQ(missions->GetDescription(2), "");
    EXPECT_EQ(missions->GetInfo(3).id, 4);
    // The state with its empty slot reads back as it was.
    Frame();
    // Restart would load kTable, where group 3 can be drawn, so the steps are done here with the
    // changed table.
    missions.reset();
    world.Restart();
    Start(table);
    EXPECT_FALSE(missions->CheckRefresh());
}

// ---- progress, completion and the sixth mission ----

TEST_F(DailyMissionTest, ProgressIsClampedToTheCountAndToastsOnce) {
    Start().CheckRefresh();
    int toasts = 0;
    // Called when a mission is completed, not on each report: the three BLUE reports below make
    // 28, then 33 cut to 30, then nothing more, and only the second one counts.
    missions->onToastQueued = [&] { ++toasts; };

    missions->AddProgress(Type::BLUE, 28);
    missions->AddProgress(Type::GREEN, 5);  // no mission of that kind
    EXPECT_EQ(missions->GetProgress(0), 28);
    missions->AddProgress(Type::BLUE, 5);
    EXPECT_EQ(missions->GetProgress(0), 30);
    EXPECT_TRUE(missions->IsComplete(0));
    missions->AddProgress(Type::BLUE, 5);
    EXPECT_EQ(toasts, 1);
    EXPECT_EQ(missions->Toasts().NextWaiting(), 0);

    // A huge report is added in full width: no wrap to a negative count.
    missions->AddProgress(Type::RED, 32767);
    // The mission already stands at its full 30, so the sum is 32797. In a signed 16-bit number
    // that would be -32739, which a clamp to the upper limit alone would let through.
    missions->AddProgress(Type::RED, 32767);
    EXPECT_EQ(missions->GetProgress(1), 30);
    // The sixth mission is computed, never reported.
    missions->AddProgress(Type::MISSION_CLEAR, 3);
    EXPECT_EQ(missions->GetProgress(5), 0);
}

TEST_F(DailyMissionTest, TheSixthMissionCountsTheTasksDone) {
    Start().CheckRefresh();
    // An output: CheckMissionClearAll sets it to 5 when the sixth mission's progress has changed
    // and to -1 when it has not. The return value is a separate answer, true here once the tasks
    // done reach the count of three. Two tasks done therefore give false with 5, and asking again
    // gives false with -1.
    int idx = 0;
    EXPECT_FALSE(missions->CheckMissionClearAll(idx));
    EXPECT_EQ(idx, -1);
    missions->AddProgress(Type::BLUE, 30);
    missions->AddProgress(Type::USE_ITEM3, 1);
    EXPECT_FALSE(missions->CheckMissionClearAll(idx));
    EXPECT_EQ(idx, 5);
    EXPECT_EQ(missions->GetProgress(5), 2);
    EXPECT_FALSE(missions->CheckMissionClearAll(idx));
    EXPECT_EQ(idx, -1);
    missions->AddProgress(Type::RAINBOW, 2);
    missions->AddProgress(Type::RUBY_R, 3);
    EXPECT_TRUE(missions->CheckMissionClearAll(idx));
    EXPECT_EQ(missions->GetProgress(5), 3);  // four done, shown against its count of three
    EXPECT_FALSE(missions->IsComplete());     // the red cookies are still to go
}

TEST_F(DailyMissionTest, SlotsOutsideTheDayReadAsEmpty) {
    Start().CheckRefresh();
    // Just below the first slot, just past the last one, and far beyond it.
    for (int idx : {-1, 6, 255}) {
        EXPECT_EQ(missions->GetProgress(idx), 0);
        EXPECT_FALSE(missions->IsComplete(idx));
        EXPECT_EQ(missions->GetDescription(idx), "");
        EXPECT_EQ(missions->GetMissionType(idx), Type::NONE);
        EXPECT_FALSE(missions->Claim(idx));
    }
}

// ---- claims ----

TEST_F(DailyMissionTest, AClaimPaysOnceAndAKillRightAfterItCannotPayAgain) {
    struct Case {
        Type type;
        int count;
        int slot;
        // Reads the one stock that the reward goes into, so that coins and boosters can share the
        // same loop.
        std::function<int(const GameData&)> stock;
        int paid;
    };
    // The counts and amounts repeat the rows of kTable and have to change with them. ITEM1, ITEM2
    // and ITEM3 are paid as single, column and row breakers.
    const Case cases[] = {
        {Type::BLUE, 30, 0, [](const GameData& d) { return d.GetPlayerCoin(); }, 20},
        {Type::RED, 30, 1, [](const GameData& d) { return d.GetSingleBreaker(); }, 2},
        {Type::RUBY_R, 3, 2, [](const GameData& d) { return d.GetColumnBreaker(); }, 1},
        {Type::RAINBOW, 2, 3, [](const GameData& d) { return d.GetRowBreaker(); }, 1},
    };
    Start().CheckRefresh();
    for (const auto& c : cases) {
        const int before = c.stock(*world.data);
        // Nothing has been reported for this slot yet, so the refusal must leave the stock as it
        // was; the sum after the real claim would show it otherwise.
        EXPECT_FALSE(missions->Claim(c.slot)) << "not complete yet";
        missions->AddProgress(c.type, c.count);
        EXPECT_TRUE(missions->IsRemainReward());
        EXPECT_TRUE(missions->Claim(c.slot));
        EXPECT_FALSE(missions->Claim(c.slot)) << "a second press";
        EXPECT_EQ(c.stock(*world.data), before + c.paid);

        // Killed at once, before the frame ends: the files hold the reward and the claim.
        Restart();
        EXPECT_EQ(c.stock(*world.data), before + c.paid);
        EXPECT_TRUE(missions->IsReward(c.slot));
        EXPECT_FALSE(missions->Claim(c.slot));
        // Holds in each round because the slots claimed in earlier rounds come back from the files
        // as claimed too.
        EXPECT_FALSE(missions->IsRemainReward());
    }
}

TEST_F(DailyMissionTest, AClaimThatCannotBeSavedStaysUnclaimed) {
    Start().CheckRefresh();
    missions->AddProgress(Type::BLUE, 30);
    *world.diskFull = true;
    // The reward and the claimed mark go together or not at all. If the mark alone stayed, the
    // player would lose the reward; if the coins alone stayed, the second claim below would pay
    // them twice.
    EXPECT_FALSE(missions->Claim(0));
    EXPECT_EQ(world.Coins(), 100);
    EXPECT_FALSE(missions->IsReward(0));
    *world.diskFull = false;
    EXPECT_TRUE(missions->Claim(0));
    EXPECT_EQ(world.Coins(), 120);
}

TEST_F(DailyMissionTest, ProgressOfAClaimedMissionStaysPut) {
    Start().CheckRefresh();
    missions->AddProgress(Type::USE_ITEM3, 1);
    ASSERT_TRUE(missions->Claim(4));
    // A negative report would take an open mission from 1 back to 0; a claimed one must not move.
    missions->AddProgress(Type::USE_ITEM3, -1);
    EXPECT_EQ(missions->GetProgress(4), 1);
}

// ---- the saved state ----

TEST_F(DailyMissionTest, ASavedStateThatDoesNotFitTheTableIsDrawnAgain) {
    At(Clock::FromUtc(2026, 3, 10, 10, 0));
    const std::string stamp = std::to_string(DailyTime::Ticks(clock.Now()));
    // Builds the saved text by hand, so that a case can hold values the game would not write.
    // Leaving out the ticks means the present moment.
    const auto state = [&](const std::string& datas, const std::string& ticks = "") {
        return R"({"is_new":false,"save_ticks":)" + (ticks.empty() ? stamp : ticks) + R"(,"datas":[)" + datas + "]}";
    };
    const auto slot = [](int id, int progress, bool claimed = false) {
        return R"({"id":)" + std::to_string(id) + R"(,"progress":)" + std::to_string(progress) +
               R"(,"is_reward":)" + (claimed ? "true" : "false") + "}";
    };
    const auto join = [](const std::vector<std::string>& slots) {
        std::string text;
        for (const auto& one : slots) text += (text.empty() ? "" : ",") + one;
        return text;
    };
    // Slots 1 to 5 as kTable would fill them. With a first slot put in front they make a full
    // state, so such a case differs from the good one in slot 0 alone; on their own they are the
    // state with five slots.
    const std::vector<std::string> rest = {slot(2, 0), slot(3, 0), slot(4, 0), slot(5, 0), slot(6, 0)};
    const auto with = [&](const std::string& first) {
        std::vector<std::string> slots{first};
        slots.insert(slots.end(), rest.begin(), rest.end());
        return join(slots);
    };
    const std::string good = with(slot(1, 5));
    struct Case {
        const char* name;
        std::string text;
        const char* why;  // empty when the state is kept
    };
    // Mission 9 is not in the table at all, while mission 2 is, but belongs to group 2 and so
    // cannot stand in slot 0. Both are refused with the same kind of message.
    const std::vector<Case> cases = {
        {"a good state", state(good), ""},
        {"five slots", state(join(rest)), "there are not six slots"},
        {"an id past the table", state(with(slot(9, 0))), "slot 0 holds mission 9"},
        {"an id of another group", state(with(slot(2, 0))), "slot 0 holds mission 2"},
        {"a progress past 16 bits", state(with(slot(1, 70000))), "cannot be read"},
        {"a stamp out of range", state(good, "-5"), "the stamp -5 is out of range"},
        {"a slot that is not an object", state(with("7")), "cannot be read"},
        {"not JSON", "{\"is_new\":", "cannot be read"},
    };
    for (const auto& c : cases) {
        // Has to be in the store before Start, because the state is read and judged when the
        // missions are built.
        world.store->SetString(DailyMission::SAVE_KEY, c.text);
        // Otherwise a message left by an earlier case could satisfy this one.
        log.Clear();
        Start();
        if (std::string(c.why).empty()) {
            EXPECT_THAT(log.Lines(), IsEmpty()) << c.name;
            EXPECT_EQ(missions->GetProgress(0), 5) << c.name;
            EXPECT_FALSE(missions->IsNew()) << c.name;
        } else {
            EXPECT_THAT(log.Text(), HasSubstr(c.why)) << c.name;
            EXPECT_TRUE(missions->IsNew()) << c.name;
            // A refused state is replaced at once, without a call to CheckRefresh. With one
            // mission to a group, the new draw can only give ids 1 to 6 in order.
            for (int idx = 0; idx < 6; ++idx) EXPECT_EQ(missions->GetInfo(idx).id, idx + 1) << c.name;
            EXPECT_THAT(Progress(), ElementsAre(0, 0, 0, 0, 0, 0)) << c.name;
        }
    }
}

TEST_F(DailyMissionTest, SavedProgressIsKeptWithinItsCount) {
    const std::string stamp = std::to_string(DailyTime::Ticks(clock.Now()));
    // Both odd values can be read, so the state is kept and they are only pulled into range: -4
    // becomes 0 and 31000 becomes the count of 30. No draw takes place, unlike with the 70000
    // above, which cannot be read at all.
    world.store->SetString(DailyMission::SAVE_KEY,
                           R"({"is_new":true,"save_ticks":)" + stamp +
                               R"(,"datas":[{"id":1,"progress":-4,"is_reward":false},)"
                               R"({"id":2,"progress":31000,"is_reward":false},{"id":3,"progress":0,"is_reward":false},)"
                               R"({"id":4,"progress":0,"is_reward":false},{"id":5,"progress":0,"is_reward":false},)"
                               R"({"id":6,"progress":0,"is_reward":false}]})");
    Start();
    EXPECT_THAT(Progress(), ElementsAre(0, 30, 0, 0, 0, 0));
}

TEST_F(DailyMissionTest, TheSavedFormKeepsItsFieldsInOrder) {
    Start().CheckRefresh();
    missions->AddProgress(Type::BLUE, 3);
    const std::string text = missions->SaveDataToString();
    EXPECT_THAT(text, ::testing::StartsWith(R"({"is_new":true,"save_ticks":)" +
                                            std::to_string(DailyTime::Ticks(clock.Now())) + ","));
    EXPECT_THAT(text, HasSubstr(R"("datas":[{"id":1,"progress":3,"is_reward":false},)"));
    // The store already holds the new progress here, before any frame has ended; Frame only brings
    // it to the file.
    EXPECT_EQ(world.store->GetString(DailyMission::SAVE_KEY), text);

    // Taken back in, it is the same state; empty text changes nothing.
    const auto before = missions->GetData();
    // Moves the progress from 3 to 6, so that loading the text has something to undo.
    missions->AddProgress(Type::BLUE, 3);
    EXPECT_TRUE(missions->StringToSaveData(text));
    EXPECT_EQ(missions->GetData(), before);
    EXPECT_TRUE(missions->StringToSaveData(""));
    EXPECT_EQ(missions->GetData(), before);
}

// ---- reports from the board and the other features ----

TEST_F(DailyMissionTest, TheBoardsNumbersReachTheirMissions) {
    Start().CheckRefresh();
    // One object seen through two interfaces: the board reports kinds as plain integers, the other
    // features as MISSION_TYPE.
    DailyMissionReports reports(missions.get());
    BoardMissions& board = reports;
    MissionReports& others = reports;
    // Integers that name no kind, such as the 99 and -1 below, have to be dropped before they
    // count towards a mission, so just this report and the RAINBOW one may show up in the
    // progress.
    board.AddProgress(static_cast<int>(Type::RED), 4, false);
    board.AddProgress(99, 4, false);  // names no kind
    board.AddProgress(-1, 4, false);
    others.AddProgress(Type::RAINBOW, 1);
    EXPECT_THAT(Progress(), ElementsAre(0, 4, 0, 1, 0, 0));
    DailyMissionReports none;
    none.AddProgress(5, 1, false);  // no missions: dropped
}

}  // namespace
}  // namespace crumb
