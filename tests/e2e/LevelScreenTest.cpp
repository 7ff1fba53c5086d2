// The level screen from the game's first screen, as a new player meets it:
// only real mouse clicks and drags reach the window (Xvfb, xdotool), and the
// automation file tells what the game made of them. The walk to a level
// goes by the buttons the automation lists, so it follows the first screens
// wherever their buttons stand.
#include "tests/e2e/BoardMoves.h"
#include "tests/e2e/GameWindow.h"

#include <algorithm>
#include <optional>
#include <string>

namespace crumb::e2e {
namespace {

std::string TutorialShown(const Json& s) { return s.value("tutorial", Json::object()).value("shown", ""); }

class LevelScreenTest : public WindowTest {
protected:
    // From the first screen to level `level`'s board, as a player goes: a
    // splash's play button, the ads question, the level's button on the map,
    // its popup's play button; whichever shows.
    Json OpenLevelFromTheFirstScreen(int level) {
        const std::string levelButton = "Level" + std::to_string(level);
        const auto deadline = Clock::now() + std::chrono::seconds(90);
        while (Clock::now() < deadline && window->process().Running()) {
            const Json state = window->Settle(0.3, 5.0);
            if (OnScene(state, "Play")) return state;
            std::optional<std::string> next;
            if (state.value("popup", "") == "LevelPopup(Clone)") next = PathOf(state, "PlayButton");
            if (!next) next = PathOf(state, "DeclineButton");
            if (!next) next = PathOf(state, levelButton);
            if (!next) next = PathOf(state, "PlayButton");
            if (next) {
                window->ClickWhenShown(*next);
                Sleep(300);
            } else if (state.contains("screen")) {
                // A first screen that waits for a tap anywhere.
                window->ClickAt(state, state["screen"][0].get<double>() / 2, state["screen"][1].get<double>() * 0.75);
                Sleep(500);
            }
        }
        ADD_FAILURE() << "level " << level << " was never reached: " << window->Latest().dump().substr(0, 2000);
        return {};
    }

    // The board waits for the player, with no popup over it.
    Json BareBoard(double seconds = 30.0) {
        return window->WaitFor([](const Json& s) { return Waiting(s) && s.value("popup", "x").empty(); }, seconds);
    }

    // Whether any board touched by the lines after `tick` started a swap.
    bool SwapStartedAfter(long long tick) {
        for (const Json& s : window->History())
            if (s.value("tick", -1LL) > tick && s.value("locked", false)) return true;
        return false;
    }
};

// Level 1 teaches its first swap: the first page covers the board, Next shows
// the taught swap, any other swap is refused, the taught one is taken and
// brings the last page, and its button ends the tutorial.
TEST_F(LevelScreenTest, ANewPlayerIsTaughtTheFirstSwapOfLevelOne) {
    window->Launch({});
    Json state = OpenLevelFromTheFirstScreen(1);
    ASSERT_EQ(state.value("level", 0), 1);
    state = window->WaitFor([](const Json& s) { return Waiting(s) && TutorialShown(s) == "Level 1 Step 1"; }, 30.0);
    ASSERT_EQ(TutorialShown(state), "Level 1 Step 1") << state.dump().substr(0, 2000);
    state = window->Settle();

    // The first page's cover takes a drag that would line three up.
    const auto free = FindSwap(state.at("cells"), 0);
    ASSERT_TRUE(free);
    window->DragCell(state, free->row, free->column, free->toRow, free->toColumn);
    Sleep(1200);
    EXPECT_FALSE(SwapStartedAfter(state["tick"].get<long long>()));
    EXPECT_EQ(window->Latest()["moves"], 20);

    window->ClickWhenShown(PathOf(state, "NextButton").value_or("NextButton"));
    state = window->WaitFor([](const Json& s) { return Waiting(s) && TutorialShown(s) == "Level 1 Step 2"; });
    ASSERT_EQ(TutorialShown(state), "Level 1 Step 2") << state.dump().substr(0, 2000);
    state = window->Settle();

    // Off the script: the taught cookie (cell 5) dragged sideways, and a
    // drag on a covered cell. Neither swap starts.
    for (const Swap off : {Swap{0, 5, 0, 4}, Swap{3, 3, 3, 4}}) {
        window->DragCell(state, off.row, off.column, off.toRow, off.toColumn);
        Sleep(1000);
        EXPECT_FALSE(SwapStartedAfter(state["tick"].get<long long>())) << off.row << "," << off.column;
    }
    EXPECT_EQ(window->Latest()["cells"], state["cells"]);
    EXPECT_EQ(window->Latest()["moves"], 20);

    // The taught swap: cell 5 down onto cell 14 lines up three reds.
    window->DragCell(state, 0, 5, 1, 5);
    state = window->WaitFor([](const Json& s) { return Waiting(s) && TutorialShown(s) == "Level 1 Step 3"; }, 30.0);
    ASSERT_EQ(TutorialShown(state), "Level 1 Step 3") << state.dump().substr(0, 2000);
    EXPECT_EQ(state["moves"], 19);
    EXPECT_GT(state["score"].get<int>(), 0);

    // The last page's button ends the tutorial: any swap is the player's.
    state = window->Settle();
    window->ClickWhenShown(PathOf(state, "SkipButton").value_or("SkipButton"));
    state = window->WaitFor([](const Json& s) { return Waiting(s) && !s.contains("tutorial"); });
    ASSERT_FALSE(state.contains("tutorial")) << state.dump().substr(0, 2000);
    const auto any = FindSwap(state.at("cells"), 0);
    ASSERT_TRUE(any);
    window->DragCell(state, any->row, any->column, any->toRow, any->toColumn);
    state = window->WaitFor([](const Json& s) { return Waiting(s) && s.value("moves", 0) == 18; }, 30.0);
    EXPECT_EQ(state["moves"], 18);
}

// A level from the first screen: its goal shown first, a pause and a resume,
// the level won with moves to spare and the bonus cut short by a tap, then
// the level played again from the win popup.
TEST_F(LevelScreenTest, ALevelFromTheFirstScreenPausedWonFastAndReplayed) {
    window->Launch({});
    Json state = OpenLevelFromTheFirstScreen(1);
    ASSERT_EQ(state.value("level", 0), 1);
    state = window->WaitFor([](const Json& s) { return Waiting(s) && !TutorialShown(s).empty(); }, 30.0);
    const std::vector<Json> opening = window->History();
    EXPECT_TRUE(std::any_of(opening.begin(), opening.end(),
                            [](const Json& s) { return s.value("popup", "") == "TargetPopup(Clone)"; }))
        << "the level's goal was not shown";

    // Skipped at once: the tutorial's first page has a skip button.
    window->ClickWhenShown(PathOf(window->Settle(), "SkipButton").value_or("SkipButton"));
    state = window->WaitFor([](const Json& s) { return Waiting(s) && !s.contains("tutorial"); });
    ASSERT_FALSE(state.contains("tutorial"));

    // Pause and resume through the top bar's button.
    window->ClickWhenShown(PathOf(state, "PauseButton").value_or("UITop/PauseButton"));
    state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "SettingPopup(Clone)"; });
    ASSERT_EQ(state.value("popup", ""), "SettingPopup(Clone)");
    EXPECT_EQ(state.value("state", ""), "OPENING_POPUP") << "the board waits while paused";
    window->ClickWhenShown("SettingPopup(Clone)/CloseButton");
    state = BareBoard();
    ASSERT_TRUE(Waiting(state)) << state.dump().substr(0, 2000);
    EXPECT_EQ(state["moves"], 20);

    // Red cookies first, until the goal is met.
    int movesAtWin = -1;
    for (int turn = 0; turn < 20 && movesAtWin < 0; ++turn) {
        state = window->WaitFor([](const Json& s) {
            return (Waiting(s) && s.value("popup", "x").empty()) || s.value("state", "") == "PRE_WIN_AUTO_PLAYING" ||
                   s.value("popup", "") == "CompletedPopup(Clone)";
        }, 30.0);
        if (!Waiting(state)) {
            movesAtWin = state["moves"].get<int>();
            break;
        }
        const auto swap = FindSwap(state.at("cells"), 5);
        ASSERT_TRUE(swap);
        const int before = state["moves"].get<int>();
        window->DragCell(state, swap->row, swap->column, swap->toRow, swap->toColumn);
        window->WaitFor([&](const Json& s) { return s.value("moves", before) < before; }, 5.0);
    }
    ASSERT_GT(movesAtWin, 2) << "the level was not won with moves to spare";

    // A tap on the board cuts the bonus short: the moves left turn into
    // breakers at once instead of one by one, and the win popup follows.
    const long long tapped = window->Latest()["tick"].get<long long>();
    const Json& g = state.at("geometry");
    window->ClickAt(state, g["screen"][0].get<double>() / 2, g["cell0"][1].get<double>() + 3 * g["cellStep"].get<double>());
    state = window->WaitFor([](const Json& s) { return s.value("popup", "") == "WinPopup(Clone)"; }, 20.0);
    ASSERT_EQ(state.value("popup", ""), "WinPopup(Clone)") << state.dump().substr(0, 2000);
    int lowest = movesAtWin;
    for (const Json& s : window->History()) {
        if (s.value("tick", -1LL) <= tapped || !s.contains("moves")) continue;
        const int moves = s["moves"].get<int>();
        EXPECT_TRUE(moves == 0 || moves >= lowest) << "the moves counted down one by one after the tap: " << moves;
        lowest = std::min(lowest, moves);
    }
    EXPECT_EQ(lowest, 0);

    // Replay from the win popup: back through the map, the same level again,
    // without its tutorial now that it is won.
    window->ClickWhenShown("WinPopup(Clone)/ReplayButton", 30.0);
    state = window->WaitFor([](const Json& s) { return OnScene(s, "Map") && s.value("popup", "") == "LevelPopup(Clone)"; }, 30.0);
    ASSERT_EQ(state.value("popup", ""), "LevelPopup(Clone)") << state.dump().substr(0, 2000);
    window->ClickWhenShown("LevelPopup(Clone)/PlayButton");
    state = window->WaitFor([](const Json& s) { return OnScene(s, "Play") && Waiting(s); }, 30.0);
    ASSERT_TRUE(Waiting(state)) << state.dump().substr(0, 2000);
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["moves"], 20);
    EXPECT_FALSE(state.contains("tutorial"));
}

}  // namespace
}  // namespace crumb::e2e
