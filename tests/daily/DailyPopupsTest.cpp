/*
 * Drives the daily popups, the mission toast and the button badges in a headless game, pressing
 * buttons and checking the texts, pictures, coins and saved state that follow. A test opens a
 * popup on the fixture's scene, lets the runner play frames so that animations and delayed button
 * actions happen, then looks objects up by path. Two clocks are in play: RunFor moves game time,
 * while the wall clock behind the countdowns stands still until a test advances it. Coins start at
 * 100, and a shared counter records how often a popup reported a change to them.
 */
#include "daily/DailyPopups.h"

#include "daily/DailyMission.h"
#include "daily/DailyPopupKit.h"
#include "daily/PopupDailyMission.h"
#include "daily/PopupDailyMissionComplete.h"
#include "daily/UIDailyGiftPopup.h"
#include "daily/UIDailyRewardPopup.h"
#include "daily/UIDailyWheelPopup.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/TextAssets.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/UIServices.h"
#include "tests/daily/DailyTesting.h"
#include "ui/AnimatedButton.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace crumb {
namespace {

using ::testing::HasSubstr;
using Clock = FakeWallClock;

// Tests address missions by their position here, counted from 0: BLUE is slot 0, RAINBOW slot 3,
// USE_ITEM3 slot 4. The MISSION_CLEAR row asks for 5, the number of rows above it, so it completes
// after the rest. Reordering rows or changing amounts breaks the slots, texts and coin totals
// expected below.
const std::string kTable =
    "MISSION_ID,LIST_ORDER,SHOP_ID,MISSION_CHANCE,MISSION_TEXT,MISSION_TYPE,MISSION_NUM,REWARD_TYPE,REWARD_NUM\n"
    "1,1,0,1000,\"Crunch 30 blue cookies\",BLUE,30,GOLD,20\n"
    "2,2,0,1000,\"Crunch 30 red cookies\",RED,30,ITEM1,2\n"
    "3,3,0,1000,\"Break 3 blue row breakers\",RUBY_R,3,ITEM2,1\n"
    "4,4,0,1000,\"Let 2 rainbows loose\",RAINBOW,2,ITEM3,1\n"
    "5,5,0,1000,\"Use the row booster\",USE_ITEM3,1,GOLD,20\n"
    "6,6,0,1000,\"Finish all 5 missions\",MISSION_CLEAR,5,GOLD,60\n";

// A video that reports its reward when the test says so.
class FakeAds : public UIAds {
public:
    bool ready = true;
    // Empty until a video has started, so a test can check that the button really asked for one,
    // and can call it later, even after the popup has closed.
    std::function<void()> rewarded;
    bool ShowRewardBasedVideo(std::function<void()> onRewarded, std::function<void()> onClosed) override {
        // With no video, onClosed runs before the false return and the reward callback is dropped,
        // so the popup learns of the failure inside its own call. Once a video does start,
        // onClosed is the one dropped.
        if (!ready) {
            if (onClosed) onClosed();
            return false;
        }
        rewarded = std::move(onRewarded);
        return true;
    }
    bool ShowInterstitial(std::function<void()> closed) override {
        if (closed) closed();
        return false;
    }
    void LoadBanner() override {}
    void HideBanner() override {}
};

class DailyPopupsTest : public ::testing::Test {
protected:
    DailyPopupsTest() { game.SetDrawing(false); }
    ~DailyPopupsTest() override {
        // Members are destroyed in reverse order, so the ads, missions and world go before the
        // game. The popups hold hooks into this fixture, so they are removed here, while what they
        // point at still exists. The flush carries out the pending destruction now, as no further
        // frame will run.
        game.scene().DestroyAllExceptPersistent();
        game.scene().FlushDestroyed();
    }

    DailyMission& Missions() {
        // Built on first use, so tests of the other popups run without missions. The refresh
        // happens once, at creation, and later calls return the same object with its progress
        // intact.
        if (!missions) {
            missions = std::make_unique<DailyMission>(MissionTable::FromText(kTable), world.Services());
            missions->CheckRefresh();
        }
        return *missions;
    }
    // Hooks made by separate calls share the one counter and the one ads object, so coinsChanged
    // adds up over all popups opened in a test.
    DailyPopupHooks Hooks() { return {[this] { ++coinsChanged; }, &ads}; }
    // Popups live under the canvas; hidden parts are found too.
    GameObject* Find(const std::string& path) {
        // The path is tried as given first, which serves root objects such as MissionsButton and
        // paths that already name the Canvas.
        GameObject* found = game.scene().FindIncludingInactive(path);
        return found ? found : game.scene().FindIncludingInactive("Canvas/" + path);
    }
    bool Shown(const std::string& path) {
        GameObject* object = Find(path);
        // A missing object counts as not shown, and so does one whose parent is inactive.
        return object && object->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        GameObject* object = Find(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        // The placeholder keeps a missing Text apart from an empty one, so expecting "" proves
        // that the Text exists and is blank.
        return text ? text->text : "(no text)";
    }
    // A finger on the button, and the moment until its action runs.
    void Press(const std::string& path) {
        GameObject* object = Find(path);
        // A fatal assertion leaves just this helper, not the calling test, which goes on with its
        // next line.
        ASSERT_NE(object, nullptr) << path;
        // The touch is handed straight to the component, and Find also returns inactive objects,
        // so even a hidden button can be pressed. Repeated-claim checks depend on that.
        object->GetComponent<AnimatedButton>()->OnPointerDown({});
        runner.RunFor(0.15);
    }
    void Close(const char* cloneName) {
        ClosePopup(game.scene(), cloneName);
        // Gives the closing popup time to finish before the test goes on.
        runner.RunFor(0.6);
    }

    testing::LogLines log;
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    Clock clock{Clock::FromUtc(2026, 3, 10, 10, 0)};
    testing::DailyWorld world{clock};
    std::unique_ptr<DailyMission> missions;
    FakeAds ads;
    // First the gold of the three reward tiles, then the prizes of the eight wheel sectors. Prize
    // i is (i + 1) * 10, which lets the wheel test work back from a sector to its payment.
    DailySettings settings{{20, 30, 50}, {10, 20, 30, 40, 50, 60, 70, 80}};
    int coinsChanged = 0;
};

// ---- the mission list ----

TEST_F(DailyPopupsTest, TheMissionListShowsTheDayAndPaysAClaimOnce) {
    DailyMission& m = Missions();
    // Exactly the 30 that slot 0 needs, so its row can be claimed, while 12 of 30 leaves slot 1
    // unfinished with its bar at 12 / 30 = 0.4.
    m.AddProgress(MISSION_TYPE::BLUE, 30);
    m.AddProgress(MISSION_TYPE::RED, 12);
    ASSERT_TRUE(OpenDailyMissionPopup(game.scene(), m, Hooks()));
    runner.RunFor(0.5);
    const std::string row0 = "PopupDailyMission(Clone)/Row0/";
    const std::string row1 = "PopupDailyMission(Clone)/Row1/";
    EXPECT_EQ(TextOf(row1 + "Description"), "Crunch 30 red\ncookies");
    EXPECT_EQ(TextOf(row1 + "Progress/ProgressText"), "12/30");
    EXPECT_EQ(TextOf(row1 + "Progress/RewardNum"), "x2");
    EXPECT_NEAR(Find(row1 + "Progress/BarFill")->GetComponent<Image>()->fillAmount(), 0.4f, 1e-6);
    EXPECT_FALSE(Shown(row1 + "ClaimButton"));
    // An untouched mission's bar still shows a sliver.
    EXPECT_NEAR(Find("PopupDailyMission(Clone)/Row2/Progress/BarFill")->GetComponent<Image>()->fillAmount(), 0.1f, 1e-6);
    // Opening the list has seen the day's new missions.
    EXPECT_FALSE(m.IsNew());

    ASSERT_TRUE(Shown(row0 + "ClaimButton"));
    EXPECT_TRUE(Shown(row0 + "Progress"));
    Press(row0 + "ClaimButton");
    // The second press must pay nothing: 100 + 20 gives 120 coins, and the counter stays at 1.
    Press(row0 + "ClaimButton");
    EXPECT_EQ(world.Coins(), 120);
    EXPECT_EQ(coinsChanged, 1);
    EXPECT_FALSE(Shown(row0 + "ClaimButton"));
    EXPECT_FALSE(Shown(row0 + "Progress"));
    EXPECT_TRUE(Shown(row0 + "Claimed"));
    EXPECT_FALSE(m.IsRemainReward());

    // Opening it again while it is open gives the open one.
    EXPECT_EQ(OpenDailyMissionPopup(game.scene(), m).Get(), Find(PopupDailyMission::kCloneName));
}

// A mission's row has two lines above its progress bar; a third ran into
// the bar and could not be read. Longer descriptions take a smaller font.
TEST(MissionDescriptionTest, EveryDescriptionFitsTwoLinesShrinkingOnlyWhenItMust) {
    // Sizes follow from the longer line. By the estimate of 0.58 of the size per letter used
    // further down, the 21 letters of "together, if you dare" take about 280 at size 23, over the
    // 270 available, but about 244 at size 20. The 28 letters of "Swap a row or column breaker"
    // need size 16, at about 260. Empty text keeps the full size.
    const struct {
        const char* description;
        const char* lines;
        int fontSize;
    } cases[] = {
        {"Crunch 30 red cookies", "Crunch 30 red\ncookies", 23},
        {"Swap two rainbows together, if you dare", "Swap two rainbows\ntogether, if you dare", 20},
        {"Swap 2 pairs of row or column breakers together", "Swap 2 pairs of row or\ncolumn breakers together", 18},
        {"Swap a row or column breaker into a bomb breaker", "Swap a row or column breaker\ninto a bomb breaker", 16},
        {"", "", 23},
    };
    for (const auto& c : cases) {
        const daily_ui::FittedText fitted = daily_ui::MissionDescriptionLines(c.description);
        EXPECT_EQ(fitted.text, c.lines) << c.description;
        EXPECT_EQ(fitted.fontSize, c.fontSize) << c.description;
    }
}

TEST_F(DailyPopupsTest, CompletedMissionsToastOneAfterAnotherThenTheDaysSixth) {
    DailyMission& m = Missions();
    // Must be set before any progress is added, since it is what brings up the toast when a
    // mission completes.
    m.onToastQueued = [this] { ShowMissionToast(game.scene(), *missions); };
    m.AddProgress(MISSION_TYPE::BLUE, 30);
    m.AddProgress(MISSION_TYPE::RAINBOW, 2);
    m.AddProgress(MISSION_TYPE::BLUE, 5);  // already done: no second toast
    // One toast object serves the whole queue, so this pointer stays good to the end. When the
    // queue runs dry its panel is hidden but the object remains.
    auto* toast = game.scene().FindObjectOfType<PopupDailyMissionComplete>();
    ASSERT_NE(toast, nullptr);
    runner.RunFor(1.0);
    EXPECT_EQ(toast->ShownSlot(), 0);
    EXPECT_EQ(TextOf("Canvas/PopupDailyMissionComplete/Panel/Progress"), "30/30");
    EXPECT_EQ(TextOf("Canvas/PopupDailyMissionComplete/Panel/Description"), "Crunch 30 blue cookies");
    // A toast lasts about three seconds, and the order is that of completion, not of slots: slot 3
    // finished second and so shows second.
    runner.RunFor(3.0);
    EXPECT_EQ(toast->ShownSlot(), 3);
    // The other three finish while the second toast shows.
    m.AddProgress(MISSION_TYPE::RED, 30);
    m.AddProgress(MISSION_TYPE::RUBY_R, 3);
    m.AddProgress(MISSION_TYPE::USE_ITEM3, 1);
    runner.RunFor(3.0);
    EXPECT_EQ(toast->ShownSlot(), 1);
    // Two toasts' worth of time: slot 2 passes unseen by the test and slot 4 is showing. The sixth
    // mission was completed by the other five, so it comes last.
    runner.RunFor(6.0);
    EXPECT_EQ(toast->ShownSlot(), 4);
    runner.RunFor(3.0);
    EXPECT_EQ(toast->ShownSlot(), 5);
    EXPECT_EQ(TextOf("Canvas/PopupDailyMissionComplete/Panel/Progress"), "5/5");
    runner.RunFor(3.0);
    EXPECT_FALSE(toast->IsShowing());
    EXPECT_FALSE(Shown("Canvas/PopupDailyMissionComplete/Panel"));
}

// ---- the daily reward ----

TEST_F(DailyPopupsTest, TheDailyRewardClaimHidesItsButtonAtOnceAndCountsDown) {
    ASSERT_TRUE(OpenDailyRewardPopup(game.scene(), settings, world.Services(), Hooks()));
    runner.RunFor(0.5);
    const std::string popup = "DailyRewardPopup(Clone)/";
    EXPECT_EQ(TextOf(popup + "Content/Tile2/Gold"), "50");
    EXPECT_EQ(TextOf(popup + "Content/Tile2/Day"), "Day 3");
    ASSERT_TRUE(Shown(popup + "ClaimButton"));
    EXPECT_FALSE(Shown(popup + "Timer"));

    Find(popup + "ClaimButton")->GetComponent<AnimatedButton>()->OnPointerDown({});
    // Shorter than Press waits, to catch the button just after its action has run. The direct
    // Press that follows then tries to claim a second time through the hidden button.
    runner.RunFor(0.11);
    EXPECT_FALSE(Shown(popup + "ClaimButton")) << "hidden the moment it paid";
    Find(popup + "ClaimButton")->GetComponent<AnimatedButton>()->Press();
    runner.RunFor(0.2);
    EXPECT_EQ(world.Coins(), 120);
    EXPECT_EQ(coinsChanged, 1);
    EXPECT_EQ(TextOf(popup + "Timer"), "Next reward in 24:00:00");
    EXPECT_EQ(Find(popup + "Content/Tile0")->GetComponent<Image>()->color, daily_ui::kPaidTint);

    // 86400 - 3601 leaves 82799 seconds, which is 22:59:59. The 23 hours added next are 82800
    // seconds, one more than is left, so the second tile becomes claimable. The popup needs frames
    // after each step to notice the new time.
    clock.AdvanceSeconds(3601);
    runner.RunFor(1.0);
    EXPECT_EQ(TextOf(popup + "Timer"), "Next reward in 22:59:59");
    clock.AdvanceHours(23);
    runner.RunFor(1.0);
    EXPECT_TRUE(Shown(popup + "ClaimButton"));
    EXPECT_EQ(Find(popup + "Content/Tile1")->GetComponent<Image>()->color, daily_ui::kClaimableTint);
}

// ---- the gift ----

TEST_F(DailyPopupsTest, TheGiftPaysOnOpeningAndItsStampLands) {
    ASSERT_TRUE(OpenDailyGiftPopup(game.scene(), world.Services(), Hooks()));
    // No frame has run since opening, so the payment comes from the opening call itself and cannot
    // be lost by closing during the stamp's animation.
    EXPECT_EQ(world.Coins(), 120) << "paid before the stamp moves";
    const std::string stamp = "DailyGiftPopup(Clone)/GroupDay/Day1/Stamp";
    ASSERT_TRUE(Shown(stamp));
    EXPECT_FLOAT_EQ(Find(stamp)->transform().localScale.x, 10.0f);
    EXPECT_FALSE(Shown("DailyGiftPopup(Clone)/GroupDay/Day2/Stamp"));
    runner.RunFor(0.4);
    EXPECT_FLOAT_EQ(Find(stamp)->transform().localScale.x, 1.0f);
    EXPECT_EQ(TextOf("DailyGiftPopup(Clone)/GroupDay/Day3/Coins"), "+60");
    EXPECT_TRUE(Shown("DailyGiftPopup(Clone)/GroupDay/Day3/Booster"));

    // The video pays today's gift again, once; the popup may be gone by then.
    Press("DailyGiftPopup(Clone)/VideoButton");
    ASSERT_TRUE(ads.rewarded);
    Close(UIDailyGiftPopup::kCloneName);
    // The reward arrives with the popup already closed, so the callback must not depend on the
    // popup being alive. It adds today's 20 again, making 140, and the counter reaches 2 with the
    // opening payment.
    ads.rewarded();
    EXPECT_EQ(world.Coins(), 140);
    EXPECT_EQ(coinsChanged, 2);

    // Opened again the same day: nothing more to pay, no video.
    OpenDailyGiftPopup(game.scene(), world.Services(), Hooks());
    runner.RunFor(0.5);
    EXPECT_EQ(world.Coins(), 140);
    EXPECT_TRUE(Shown(stamp));
    EXPECT_FALSE(Shown("DailyGiftPopup(Clone)/VideoButton"));
}

TEST_F(DailyPopupsTest, WithoutAVideoTheGiftSaysSo) {
    ads.ready = false;
    OpenDailyGiftPopup(game.scene(), world.Services(), Hooks());
    runner.RunFor(0.5);
    Press("DailyGiftPopup(Clone)/VideoButton");
    EXPECT_TRUE(Shown("DailyGiftPopup(Clone)/Notice"));
    EXPECT_THAT(TextOf("DailyGiftPopup(Clone)/Notice"), HasSubstr("No video"));
    // The 20 paid on opening stays, and the failed video adds nothing.
    EXPECT_EQ(world.Coins(), 120);
}

// ---- the wheel ----

TEST_F(DailyPopupsTest, TheWheelPaysWhenItStartsAndStopsOnThePrize) {
    OpenDailyWheelPopup(game.scene(), settings, world.Services(), Hooks());
    runner.RunFor(0.5);
    const std::string popup = "DailyWheelPopup(Clone)/";
    EXPECT_EQ(TextOf(popup + "Timer"), "Next free turn: Ready");
    EXPECT_EQ(TextOf(popup + "Circle/Prize3"), "40");
    Press(popup + "SpinButton");
    // The test does not assume which sector wins. It takes the amount from the coins and later
    // checks that the wheel, the label and the payment agree.
    const int paid = world.Coins() - 100;
    EXPECT_GT(paid, 0) << "paid as the wheel starts";
    EXPECT_FALSE(Shown(popup + "SpinButton"));
    EXPECT_EQ(TextOf(popup + "LastSpin"), "");
    // The coins are already in the saved total, but the change is reported after the wheel stops,
    // so that the display does not give the prize away early.
    EXPECT_EQ(coinsChanged, 0);

    runner.RunFor(4.5);
    const float turned = Find(popup + "Circle")->transform().localRotationZ;
    auto* wheel = Find("DailyWheelPopup(Clone)")->GetComponent<UIDailyWheelPopup>();
    // The rotation is kept as a running total, not wrapped at 360, which is why at least 5 * 360
    // can be checked below. Eight sectors take 45 degrees each, so a stop at 1845 leaves no
    // remainder. If the sector were 3, the payment must have been 40.
    const int sector = wheel->manager().SectorAt(turned);
    EXPECT_EQ((sector + 1) * 10, paid);
    EXPECT_NEAR(std::fmod(turned, 45.0f), 0.0f, 0.01f) << "stops on a sector's middle";
    EXPECT_GE(turned, 5 * 360.0f);
    EXPECT_EQ(TextOf(popup + "LastSpin"), "+" + std::to_string(paid));
    EXPECT_EQ(TextOf(popup + "Timer"), "Next free turn: 24:00:00");  // the wall clock stood still
    EXPECT_EQ(coinsChanged, 1);
}

TEST_F(DailyPopupsTest, ClosingTheWheelWhileItTurnsKeepsThePrize) {
    OpenDailyWheelPopup(game.scene(), settings, world.Services(), Hooks());
    runner.RunFor(0.5);
    Press("DailyWheelPopup(Clone)/SpinButton");
    const int coins = world.Coins();
    Close(UIDailyWheelPopup::kCloneName);
    // The report held back until the wheel stops must be made on closing instead, or the coin
    // display would stay out of date.
    EXPECT_EQ(coinsChanged, 1);
    // Reloads from what was saved, showing that both the prize and the used turn were stored when
    // the spin began.
    world.Restart();
    EXPECT_EQ(world.Coins(), coins);
    EXPECT_FALSE(DailyWheelReady(settings, world.Services()));
}

// ---- badges and pictures ----

TEST_F(DailyPopupsTest, ABadgeFollowsWhatItWatches) {
    GameObject* button = game.scene().CreateObject("MissionsButton");
    DailyMission& m = Missions();
    AddDailyBadge(game.scene(), *button, [&m] { return DailyMissionRewardWaits(m); });
    runner.RunFor(0.6);
    EXPECT_FALSE(Shown("MissionsButton/Badge"));
    m.AddProgress(MISSION_TYPE::USE_ITEM3, 1);
    // The badge asks its condition again from time to time, not at the moment of change, so the
    // test waits before looking.
    runner.RunFor(0.6);
    EXPECT_TRUE(Shown("MissionsButton/Badge"));
    // Slot 4 is the USE_ITEM3 mission completed above. With its reward claimed nothing else waits,
    // so the badge goes.
    m.Claim(4);
    runner.RunFor(0.6);
    EXPECT_FALSE(Shown("MissionsButton/Badge"));

    EXPECT_TRUE(DailyRewardReady(settings, world.Services()));
    EXPECT_TRUE(DailyGiftReady(world.Services()));
    EXPECT_TRUE(DailyWheelReady(settings, world.Services()));
}

void Pictures(const GameObject& object, std::set<std::string>& out) {
    // Walks the whole subtree without asking whether an object is active, and skips images that
    // have no picture name.
    if (const Image* image = object.GetComponent<Image>(); image && !image->picture.empty())
        out.insert(image->picture);
    for (const GameObject* child : object.children()) Pictures(*child, out);
}

// Every description the shipped table can draw stays in its row: clear of
// the reward icon to its right and of the progress bar under it. DejaVu
// Sans letters run about 0.58 of the size wide, its lines 1.2 of it apart.
TEST(MissionRow, EveryShippedDescriptionFitsAboveItsBar) {
    constexpr float kRoomAcross = 270.0f;  // from the text's left edge to the reward icon
    constexpr float kRoomAbove = 69.0f;    // from the bar's top to the row's
    const MissionTable shipped = MissionTable::Load();
    for (const auto& book : shipped.Books()) {
        SCOPED_TRACE(book.MISSION_TEXT);
        const daily_ui::FittedText shown = daily_ui::MissionDescriptionLines(book.MISSION_TEXT);
        std::size_t longest = 0;
        int lines = 0;
        // The condition is <= so that empty text counts as one line. For "Crunch 30 red\ncookies",
        // 21 characters, the first pass ends at 13 and restarts at 14, the second ends at 21, and
        // start becomes 22, which stops the loop with 2 lines and a longest of 13. At size 23 that
        // is about 173 across and 55 high.
        for (std::size_t start = 0; start <= shown.text.size(); ++lines) {
            const std::size_t end = std::min(shown.text.find('\n', start), shown.text.size());
            longest = std::max(longest, end - start);
            start = end + 1;
        }
        EXPECT_LE(static_cast<float>(longest) * 0.58f * static_cast<float>(shown.fontSize), kRoomAcross) << shown.text;
        EXPECT_LE(static_cast<float>(lines) * 1.2f * static_cast<float>(shown.fontSize), kRoomAbove) << shown.text;
    }
}

TEST_F(DailyPopupsTest, EveryPictureThePopupsShowIsDrawn) {
    DailyMission& m = Missions();
    // One finished mission beside unfinished ones brings both kinds of row into the picture check.
    m.AddProgress(MISSION_TYPE::BLUE, 30);
    OpenDailyMissionPopup(game.scene(), m, Hooks());
    OpenDailyRewardPopup(game.scene(), settings, world.Services(), Hooks());
    OpenDailyGiftPopup(game.scene(), world.Services(), Hooks());
    OpenDailyWheelPopup(game.scene(), settings, world.Services(), Hooks());
    ShowMissionToast(game.scene(), m);
    GameObject* button = game.scene().CreateObject("Button");
    AddDailyBadge(game.scene(), *button, [] { return true; });
    runner.RunFor(0.5);
    std::set<std::string> pictures;
    for (const GameObject* root : game.scene().roots()) Pictures(*root, pictures);
    // Every kind of mission the shipped table can draw, too.
    const MissionTable shipped = MissionTable::Load();
    for (const auto& book : shipped.Books()) pictures.insert(daily_ui::MissionIcon(game.scene(), book.etype));
    for (auto reward : {MISSION_REWARD_TYPE::GOLD, MISSION_REWARD_TYPE::ITEM1, MISSION_REWARD_TYPE::ITEM2,
                        MISSION_REWARD_TYPE::ITEM3})
        pictures.insert(daily_ui::RewardIcon(reward));
    // The plain white picture is left out because it is not expected among the art files.
    pictures.erase(WhitePixelPicture());
    for (const auto& picture : pictures)
        EXPECT_TRUE(std::filesystem::is_regular_file(AssetRoot() / "Art" / (picture + ".svg"))) << picture;
}

}  // namespace
}  // namespace crumb
