// The daily features and the ads on the map, reached from the first screen
// with real mouse events only: a mission finished by playing, its toast and
// its claim on the map, the daily reward, the gift with its video, a spin of
// the lucky wheel, the banner, and coins for a video in the shop. What each
// paid is read from the save (the automation's "progress").
#include "tests/e2e/GameWindow.h"

#include <algorithm>
#include <ctime>
#include <set>

namespace crumb::e2e {
namespace {

bool OnBareMap(const Json& s) { return OnScene(s, "Map") && s.contains("map") && s.value("popup", "x").empty(); }
int Coins(const Json& s) { return s["progress"]["coins"].get<int>(); }
bool Badge(const Json& s, const char* button) { return s["daily"]["badges"].value(button, false); }
// The skip button of the tutorial's page on screen, if any.
const Json* SkipButton(const Json& s) {
    if (!s.contains("buttons")) return nullptr;
    for (const Json& button : s["buttons"])
        if (button.value("path", "").starts_with("Help/") && button.value("name", "") == "SkipButton") return &button;
    return nullptr;
}
// A saved mission slot: [id, progress, claimed].
const Json& Slot(const Json& s, int slot) { return s["daily"]["missions"][static_cast<std::size_t>(slot)]; }

// Date-time ticks (100 ns since 0001-01-01 UTC) of the moment now, as the
// missions stamp their draw.
long long TicksNow() { return (static_cast<long long>(std::time(nullptr)) + 62'135'596'800LL) * 10'000'000LL; }

// Today's local calendar day as days since 1970-01-01, as the gift counts
// days (the game runs in this process's time zone).
int LocalDayNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const long long seconds = static_cast<long long>(now) + local.tm_gmtoff;
    return static_cast<int>((seconds - (((seconds % 86400) + 86400) % 86400)) / 86400);
}

class DailyWalkTest : public WindowTest {
protected:
    // A returning player's preferences: the ads' question answered, and
    // `extra` on top.
    void WritePreferences(const Json& extra = Json::object()) {
        Json values{{"ads_consent", {{"type", "int"}, {"value", 0}}}};
        for (auto& [key, value] : extra.items()) values[key] = value;
        window->WritePreferences(values);
    }

    // The shipped settings with short house videos, so a video watched to
    // its end takes two seconds.
    fs::path ShortVideos() { return window->SettingsWith({{"houseAds", {{"videoSeconds", 2.0}}}}); }

    // The first screen's play button, and the bare map it leads to.
    Json ToTheMap() {
        window->ClickWhenShown("PlayButton");
        return window->WaitFor(OnBareMap, 30.0);
    }

    // Opens a popup with a button of the map, waits for it to be on top.
    Json Open(const std::string& button, const std::string& popup) {
        window->Settle();
        window->ClickWhenShown(button);
        return window->WaitFor([&](const Json& s) { return s.value("popup", "") == popup; });
    }

    // Closes the popup on top with its close button, back to the bare map.
    Json CloseToMap(const std::string& popup) {
        window->ClickWhenShown(popup + "/CloseButton");
        return window->WaitFor(OnBareMap);
    }

    // A rewarded video, run to its end and closed with the mouse.
    Json WatchToTheEnd(const Json& since) {
        const Json video = window->WaitAfter(since, [](const Json& s) {
            return s.value("ad", "") == "video" && s.value("adFinished", false) && s.contains("adClose");
        });
        EXPECT_TRUE(video.value("adFinished", false)) << video.dump().substr(0, 2000);
        if (!video.contains("adClose")) return video;
        window->ClickAt(video, video["adClose"]);
        return window->WaitAfter(video, [](const Json& s) { return s.value("ad", "x").empty(); });
    }
};

// A returning player: today's missions, drawn this morning, of which the
// first wants 40 red cookies and has 37 (each slot holds a mission of its
// group); and the gift calendar's first two days taken, the second yesterday.
Json ReturningPlayer() {
    Json datas = Json::array();
    for (const auto& [id, progress] : {std::pair{5, 37}, {11, 0}, {13, 0}, {25, 0}, {38, 0}, {41, 0}})
        datas.push_back({{"id", id}, {"progress", progress}, {"is_reward", false}});
    const Json missions{{"is_new", false}, {"save_ticks", TicksNow()}, {"datas", datas}};
    return {{"dailymission.dat", {{"type", "string"}, {"value", missions.dump()}}},
            {"dailygift", {{"type", "int"}, {"value", 2}}},
            {"PrevDay", {{"type", "int"}, {"value", LocalDayNow() - 1}}}};
}

TEST_F(DailyWalkTest, AMissionFinishedByPlayingIsToastedAndClaimedOnTheMapAndTheDailyRewardGiftAndWheelPay) {
    WritePreferences(ReturningPlayer());
    window->Launch({"--settings", ShortVideos().string()});
    Json state = ToTheMap();
    ASSERT_TRUE(OnBareMap(state)) << state.dump().substr(0, 2000);
    // The banner shows on the bare map; a new day's reward, gift and spin wait.
    state = window->WaitFor([](const Json& s) { return OnBareMap(s) && s.value("banner", false); });
    EXPECT_TRUE(state.value("banner", false));
    state = window->WaitFor([](const Json& s) { return Badge(s, "DailyRewardButton"); }, 5.0);
    EXPECT_TRUE(Badge(state, "DailyRewardButton"));
    EXPECT_TRUE(Badge(state, "DailyGiftButton"));
    EXPECT_TRUE(Badge(state, "DailyWheelButton"));
    EXPECT_FALSE(Badge(state, "MissionsButton")) << "nothing to claim yet";
    EXPECT_EQ(Slot(state, 0), Json::array({5, 37, false})) << "the seeded missions were kept";

    // Level 1, whose first swap lines up three red cookies.
    window->ClickWhenShown("ScrollView/Content/Levels/Level1");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "LevelPopup(Clone)"; });
    EXPECT_FALSE(state.value("banner", true)) << "no banner over a popup";
    window->ClickWhenShown("LevelPopup(Clone)/PlayButton");
    state = window->WaitFor([](const Json& s) { return OnScene(s, "Play") && Waiting(s); }, 30.0);
    ASSERT_TRUE(Waiting(state)) << state.dump().substr(0, 2000);
    EXPECT_FALSE(state.value("banner", true)) << "no banner in a level";
    // A new player's level 1 opens on the tutorial's first page; its swap
    // is the one taught.
    window->ClickWhenShown("Help/Level 1 Step 1/Panel/NextButton");
    state = window->WaitFor([](const Json& s) {
        return Waiting(s) && !Button(s, "Help/Level 1 Step 1/Panel/NextButton");
    });
    ASSERT_TRUE(Waiting(state)) << state.dump().substr(0, 2000);
    window->DragCell(state, 0, 5, 1, 5);

    // The mission is done: saved at its count, and toasted over the level.
    state = window->WaitFor([](const Json& s) { return !s["daily"].value("missionToast", "").empty(); }, 20.0);
    std::string toast = state["daily"].value("missionToast", "");
    std::replace(toast.begin(), toast.end(), '\n', ' ');
    EXPECT_EQ(toast, "Crunch 40 red cookies");
    EXPECT_TRUE(OnScene(state, "Play"));
    EXPECT_EQ(Slot(state, 0)[1], 40);
    EXPECT_EQ(Slot(state, 0)[2], false);

    // Back on the map (leaving costs a life), the missions button marks the
    // waiting reward; its claim pays 20 coins, once.
    // Leave for the map: the pause, then its map button. The board takes
    // the pause only while it waits for a swap; a tutorial page still
    // showing is skipped first, as a player would.
    for (int tries = 0; tries < 8 && state.value("popup", "") != "SettingPopup(Clone)"; ++tries) {
        state = window->WaitFor([](const Json& s) {
            const Json* pause = Button(s, "UITop/PauseButton");
            return SkipButton(s) || (Waiting(s) && pause && (*pause)["reachable"].get<bool>());
        });
        if (const Json* skip = SkipButton(state)) {
            window->ClickWhenShown((*skip)["path"].get<std::string>());
            window->WaitFor([](const Json& s) { return !SkipButton(s); }, 5.0);
            continue;
        }
        window->ClickWhenShown("UITop/PauseButton");
        state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "SettingPopup(Clone)"; }, 3.0);
    }
    window->ClickWhenShown("SettingPopup(Clone)/MapButton");
    state = window->WaitFor([](const Json& s) { return OnBareMap(s) && Badge(s, "MissionsButton"); }, 30.0);
    ASSERT_TRUE(Badge(state, "MissionsButton")) << state.dump().substr(0, 2000);
    int coins = Coins(state);
    EXPECT_EQ(state["map"]["coins"], std::to_string(coins));

    state = Open("DailyButtons/MissionsButton", "PopupDailyMission(Clone)");
    EXPECT_FALSE(state.value("banner", true));
    ASSERT_NE(Button(state, "PopupDailyMission(Clone)/Row0/ClaimButton"), nullptr) << state.dump().substr(0, 3000);
    EXPECT_EQ(Button(state, "PopupDailyMission(Clone)/Row1/ClaimButton"), nullptr) << "not done: no claim";
    window->ClickWhenShown("PopupDailyMission(Clone)/Row0/ClaimButton");
    state = window->WaitFor([&](const Json& s) { return Coins(s) == coins + 20; });
    EXPECT_EQ(Coins(state), coins + 20);
    EXPECT_EQ(Slot(state, 0)[2], true) << "saved as claimed";
    window->Settle();
    state = window->Latest();
    EXPECT_EQ(Button(state, "PopupDailyMission(Clone)/Row0/ClaimButton"), nullptr) << "claimed once only";
    state = CloseToMap("PopupDailyMission(Clone)");
    coins += 20;
    EXPECT_EQ(state["map"]["coins"], std::to_string(coins)) << "the map's counter follows the claim";
    state = window->WaitFor([](const Json& s) { return !Badge(s, "MissionsButton") && s.value("banner", false); }, 5.0);
    EXPECT_FALSE(Badge(state, "MissionsButton"));
    EXPECT_TRUE(state.value("banner", false)) << "the banner is back once the popup has gone";

    // The daily reward: the first day's 20 coins.
    Open("DailyButtons/DailyRewardButton", "DailyRewardPopup(Clone)");
    window->ClickWhenShown("DailyRewardPopup(Clone)/ClaimButton");
    state = window->WaitFor([&](const Json& s) { return Coins(s) == coins + 20; });
    EXPECT_EQ(Coins(state), coins + 20);
    window->Settle();
    EXPECT_EQ(Button(window->Latest(), "DailyRewardPopup(Clone)/ClaimButton"), nullptr) << "one a day";
    state = CloseToMap("DailyRewardPopup(Clone)");
    coins += 20;
    EXPECT_EQ(state["map"]["coins"], std::to_string(coins));

    // The gift's third day: opening it pays 60 coins and three single
    // boosters; the video pays them again.
    const int singles = state["progress"]["stocks"][0].get<int>();
    auto paidDayThree = [&](int times) {
        return [&, times](const Json& s) {
            return Coins(s) == coins + 60 * times && s["progress"]["stocks"][0].get<int>() == singles + 3 * times;
        };
    };
    Open("DailyButtons/DailyGiftButton", "DailyGiftPopup(Clone)");
    state = window->WaitFor(paidDayThree(1));
    EXPECT_TRUE(paidDayThree(1)(state)) << state["progress"].dump();
    window->Settle();
    state = window->ClickWhenShown("DailyGiftPopup(Clone)/VideoButton");
    state = WatchToTheEnd(state);
    state = window->WaitFor(paidDayThree(2), 10.0);
    EXPECT_TRUE(paidDayThree(2)(state)) << "the video doubled the gift: " << state["progress"].dump();
    coins += 120;
    window->Settle();
    EXPECT_EQ(Button(window->Latest(), "DailyGiftPopup(Clone)/VideoButton"), nullptr) << "one video a day";
    window->ClickWhenShown("DailyGiftPopup(Clone)/GetButton");
    state = window->WaitFor(OnBareMap);
    EXPECT_EQ(state["map"]["coins"], std::to_string(coins));

    // The wheel: one free spin, paid with one of its sectors' coins.
    Open("DailyButtons/DailyWheelButton", "DailyWheelPopup(Clone)");
    window->ClickWhenShown("DailyWheelPopup(Clone)/SpinButton");
    state = window->WaitFor([&](const Json& s) { return Coins(s) > coins; });
    const int prize = Coins(state) - coins;
    EXPECT_TRUE((std::set<int>{10, 50, 20, 100, 15, 30, 25, 200}.contains(prize))) << prize;
    window->Settle(1.0, 15.0);  // the wheel comes to rest
    EXPECT_EQ(Button(window->Latest(), "DailyWheelPopup(Clone)/SpinButton"), nullptr) << "one spin a day";
    state = CloseToMap("DailyWheelPopup(Clone)");
    coins += prize;
    EXPECT_EQ(Coins(state), coins);
    EXPECT_EQ(state["map"]["coins"], std::to_string(coins));
    state = window->WaitFor([](const Json& s) {
        return !Badge(s, "DailyRewardButton") && !Badge(s, "DailyGiftButton") && !Badge(s, "DailyWheelButton");
    }, 5.0);
    EXPECT_FALSE(Badge(state, "DailyRewardButton") || Badge(state, "DailyGiftButton") || Badge(state, "DailyWheelButton"))
        << state["daily"].dump();
}

// The shop's video for coins pays only when watched to the end; the banner
// makes way for the shop and comes back after it.
TEST_F(DailyWalkTest, TheShopPaysCoinsForAVideoWatchedToTheEnd) {
    WritePreferences();
    window->Launch({"--settings", ShortVideos().string()});
    ToTheMap();
    Json state = window->WaitFor([](const Json& s) { return OnBareMap(s) && s.value("banner", false); });
    ASSERT_TRUE(state.value("banner", false)) << state.dump().substr(0, 2000);
    const int coins = Coins(state);

    state = Open("BottomBar/ShopButton", "ShopPopupMap(Clone)");
    EXPECT_FALSE(state.value("banner", true));
    // Closed at once: nothing is paid.
    window->Settle();
    state = window->ClickWhenShown("ShopPopupMap(Clone)/VideoButton");
    const Json video = window->WaitAfter(state, [](const Json& s) { return s.value("ad", "") == "video" && s.contains("adClose"); });
    ASSERT_TRUE(video.contains("adClose")) << video.dump().substr(0, 2000);
    window->ClickAt(video, video["adClose"]);
    state = window->WaitAfter(video, [](const Json& s) { return s.value("ad", "x").empty(); });
    Sleep(2500);  // past the reward's grace period
    EXPECT_EQ(Coins(window->Latest()), coins);

    // Watched to the end: the video's 20 coins, in the save and on the shop.
    window->Settle();
    state = window->ClickWhenShown("ShopPopupMap(Clone)/VideoButton");
    state = WatchToTheEnd(state);
    state = window->WaitFor([&](const Json& s) { return Coins(s) == coins + 20; }, 10.0);
    EXPECT_EQ(Coins(state), coins + 20);
    EXPECT_EQ(state.value("popup", ""), "ShopPopupMap(Clone)");
    state = CloseToMap("ShopPopupMap(Clone)");
    EXPECT_EQ(state["map"]["coins"], std::to_string(coins + 20));
    state = window->WaitFor([](const Json& s) { return OnBareMap(s) && s.value("banner", false); }, 5.0);
    EXPECT_TRUE(state.value("banner", false));
}

}  // namespace
}  // namespace crumb::e2e
