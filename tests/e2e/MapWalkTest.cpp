// A whole game from its first screen, as a player plays it: only real mouse
// clicks and drags and the back key reach the window; the automation file
// tells what the game made of them.
#include "tests/e2e/BoardMoves.h"
#include "tests/e2e/GameWindow.h"

#include <algorithm>
#include <optional>
#include <set>

namespace crumb::e2e {
namespace {

class MapWalkTest : public WindowTest {
protected:
    // Drags cookies until the level is won (or `moves` were made); false if
    // the moves ran out.
    bool WinTheLevel(int wantedColour, int moves = 25) {
        int made = 0;
        for (int attempt = 0; attempt < moves * 3 && made < moves; ++attempt) {
            // A popup over the board (the goal, the extra moves) takes the
            // touch; wait for the bare board.
            const Json ready = window->WaitFor([](const Json& s) {
                return (Waiting(s) && s.value("popup", "").empty()) || s.value("popup", "") == "WinPopup(Clone)" ||
                       s.value("state", "") == "PRE_WIN_AUTO_PLAYING";
            }, 30.0);
            if (!Waiting(ready)) return ready.value("state", "") == "PRE_WIN_AUTO_PLAYING" ||
                                        ready.value("popup", "") == "WinPopup(Clone)";
            const auto swap = FindSwap(ready.at("cells"), wantedColour);
            if (!swap) return false;
            const int movesBefore = ready["moves"].get<int>();
            window->DragCell(ready, swap->row, swap->column, swap->toRow, swap->toColumn);
            const Json after = window->WaitFor([&](const Json& s) { return s.value("moves", movesBefore) < movesBefore; }, 5.0);
            if (after.value("moves", movesBefore) < movesBefore) ++made;
        }
        return made == moves && moves < 25;
    }
};

int Status(const Json& s, int level) { return s["map"]["levels"][static_cast<std::size_t>(level - 1)][0].get<int>(); }
int Gold(const Json& s, int level) { return s["map"]["levels"][static_cast<std::size_t>(level - 1)][1].get<int>(); }
constexpr int kCurrent = 1, kOpened = 2;

// From a fresh data directory: the first screen, the map, level 1 won by
// dragging cookies, its stars on the map, a booster bought in the shop and
// picked in the next level's popup, and the lives running out at the gate.
TEST_F(MapWalkTest, AWholeGameFromTheFirstScreenWithTheMouseAndTheBackKey) {
    // One life, and the five-moves booster offered from level 2, so the walk
    // reaches the gate and the booster pick in a few minutes of play.
    window->Launch({"--settings", window->SettingsWith({{"configure", {{"maxLife", 1}, {"beginFiveMovesLevel", 2}}}}).string()});
    Json state = window->ClickWhenShown("PlayButton");
    ASSERT_TRUE(OnScene(state, "Splash")) << state.dump().substr(0, 500);

    state = window->WaitFor([](const Json& s) { return OnScene(s, "Map") && s.contains("map"); });
    ASSERT_TRUE(OnScene(state, "Map"));
    // A new player is asked once about the ads.
    window->ClickWhenShown("ConsentPopup(Clone)/DeclineButton");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "x").empty(); });
    EXPECT_EQ(Status(state, 1), kCurrent);
    EXPECT_EQ(state["map"]["stars"], "0/3");
    EXPECT_EQ(state["map"]["coins"], "100");

    window->ClickWhenShown("ScrollView/Content/Levels/Level1");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "LevelPopup(Clone)"; });
    ASSERT_EQ(state.value("popup", ""), "LevelPopup(Clone)");
    window->ClickWhenShown("LevelPopup(Clone)/PlayButton");
    state = window->WaitFor([](const Json& s) { return OnScene(s, "Play") && Waiting(s); }, 30.0);
    ASSERT_TRUE(Waiting(state)) << state.dump().substr(0, 500);
    EXPECT_EQ(state["level"], 1);

    // A new player's level 1 opens on its tutorial: the first page's Next,
    // then the one swap the second page allows (cell 5 down onto cell 14).
    window->ClickWhenShown("Help/Level 1 Step 1/Panel/NextButton");
    state = window->WaitFor([](const Json& s) { return Waiting(s) && s.value("tutorial", Json::object()).value("step", 0) == 2; });
    window->DragCell(state, 0, 5, 1, 5);
    state = window->WaitFor([](const Json& s) { return Waiting(s) && s.value("moves", 0) < 20; });
    ASSERT_LT(state.value("moves", 20), 20) << state.dump().substr(0, 500);

    ASSERT_TRUE(WinTheLevel(5)) << "level 1 wants red cookies";
    window->ClickWhenShown("WinPopup(Clone)/NextButton", 60.0);

    // Back on the map: level 1 has its stars, level 2 is current, and its
    // popup opens by itself; the back key closes it.
    state = window->WaitFor([](const Json& s) { return OnScene(s, "Map") && s.value("popup", "") == "LevelPopup(Clone)"; });
    ASSERT_TRUE(OnScene(state, "Map"));
    EXPECT_EQ(Status(state, 1), kOpened);
    EXPECT_GE(Gold(state, 1), 1);
    EXPECT_EQ(Status(state, 2), kCurrent);
    EXPECT_EQ(state["progress"]["opened"], 2);
    const int coins = state["progress"]["coins"].get<int>();
    EXPECT_GT(coins, 100) << "the win paid its coins";
    window->Settle();
    window->Key("Escape");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "x").empty(); });
    EXPECT_EQ(state.value("popup", "x"), "");
    EXPECT_TRUE(window->process().Running()) << "the back key closed the popup, not the game";

    // The shop: three more five-moves boosters for 60 coins.
    const int stock = state["progress"]["stocks"][5].get<int>();
    window->ClickWhenShown("BottomBar/ShopButton");
    window->ClickWhenShown("ShopPopupMap(Clone)/ItemBeginBooster1Popup/BuyButton");
    window->ClickWhenShown("BeginBooster1Popup(Clone)/Package1");
    state = window->WaitFor([&](const Json& s) { return s["progress"]["stocks"][5].get<int>() == stock + 3; });
    EXPECT_EQ(state["progress"]["stocks"][5], stock + 3);
    EXPECT_EQ(state["progress"]["coins"], coins - 60);
    state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "ShopPopupMap(Clone)"; });
    window->Settle();
    window->Key("Escape");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "x").empty(); });
    EXPECT_EQ(state["map"]["coins"], std::to_string(coins - 60));

    // Level 2's popup: pick the booster, play with five more moves.
    window->Settle();
    window->ClickWhenShown("ScrollView/Content/Levels/Level2");
    window->ClickWhenShown("LevelPopup(Clone)/BeginBooster1");
    state = window->WaitFor([](const Json& s) { return s["progress"]["selected"][0].get<bool>(); });
    EXPECT_TRUE(state["progress"]["selected"][0].get<bool>());
    window->ClickWhenShown("LevelPopup(Clone)/PlayButton");
    state = window->WaitFor([](const Json& s) { return OnScene(s, "Play") && Waiting(s); }, 30.0);
    ASSERT_TRUE(Waiting(state));
    EXPECT_EQ(state["level"], 2);
    EXPECT_EQ(state["moves"], 25) << "twenty moves and the booster's five";
    EXPECT_EQ(state["progress"]["stocks"][5], stock + 2) << "the level took one";

    // Leaving the level after a move costs the only life; the next start
    // meets the gate.
    // Level 2's tutorial allows one swap first: cell 10 down onto cell 17.
    state = window->WaitFor([](const Json& s) {
        return Waiting(s) && s.value("popup", "x").empty() && s.value("tutorial", Json::object()).value("step", 0) == 1;
    });
    // The extra moves' popup may still be fading over the board: a player
    // waits for the board to stand still before dragging.
    window->Settle();
    state = window->WaitFor([](const Json& s) { return Waiting(s) && s.value("popup", "x").empty(); });
    window->DragCell(state, 1, 3, 2, 3);
    state = window->WaitFor([](const Json& s) { return Waiting(s) && s["moves"] == 24; }, 20.0);
    ASSERT_EQ(state["moves"], 24);
    window->ClickWhenShown("UITop/PauseButton");
    window->ClickWhenShown("SettingPopup(Clone)/MapButton");
    state = window->WaitFor([](const Json& s) { return OnScene(s, "Map") && s.contains("map"); }, 30.0);
    EXPECT_EQ(state["progress"]["lives"], 0);
    window->Settle();
    window->ClickWhenShown("ScrollView/Content/Levels/Level2");
    window->ClickWhenShown("LevelPopup(Clone)/PlayButton");
    state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "LifePopup(Clone)"; });
    EXPECT_EQ(state.value("popup", ""), "LifePopup(Clone)");
    EXPECT_TRUE(OnScene(state, "Map")) << "no level starts without a life";
    EXPECT_EQ(state.value("toast", "").rfind("No lives left", 0), 0u) << state.value("toast", "");

    // Back closes the life popup, then the level popup, then leaves the game.
    for (const char* next : {"LevelPopup(Clone)", ""}) {
        window->Settle();
        window->Key("Escape");
        state = window->WaitFor([&](const Json& s) { return s.value("popup", "x") == next; });
        EXPECT_EQ(state.value("popup", "x"), next);
    }
    window->Settle();
    window->Key("Escape");
    for (int tries = 0; tries < 100 && window->process().Running(); ++tries) Sleep(50);
    EXPECT_FALSE(window->process().Running()) << "back on the bare map closes the game";
    EXPECT_EQ(window->process().exitCode(), 0);
}

}  // namespace
}  // namespace crumb::e2e
