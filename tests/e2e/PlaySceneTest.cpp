// The real game binary in a real X window (Xvfb, started here), played with
// the mouse through xdotool: real X events reach the window, the game turns
// them into touches, and the automation file tells what the game made of them.
#include "tests/e2e/GameWindow.h"

#include <cmath>
#include <string>
#include <vector>

namespace crumb::e2e {
namespace {

class PlaySceneTest : public WindowTest {
protected:
    // The level 1 document with other moves and another first target.
    fs::path LevelOneWith(int moves, const std::string& target) {
        std::ifstream in(fs::path(CRUMB_SOURCE_DIR) / "assets" / "Levels" / "1.json");
        Json level = Json::parse(in);
        level["properties"]["moves"] = moves;
        level["properties"]["target_1"] = target;
        const fs::path file = scratch / "level.json";
        std::ofstream(file) << level.dump();
        return file;
    }

    // Level 1's first tutorial page covers the board until Next is pressed.
    Json PassTheFirstTutorialPage() {
        const Json page = window->ClickNamedWhenShown("NextButton");
        if (page.empty()) return page;
        return window->WaitAfter(page, [](const Json& s) { return Waiting(s) && !ListsButtonNamed(s, "NextButton"); });
    }
};

// On level 1 the tutorial's swap (cell 5 down onto cell 14) lines up three
// red cookies.
constexpr int kFromRow = 0, kFromColumn = 5, kToRow = 1, kToColumn = 5;

TEST_F(PlaySceneTest, AMouseDragOnTheTutorialCellsSwapsSpendsAMoveAndScores) {
    window->Launch({"--level", "1"});
    const Json ready = PassTheFirstTutorialPage();
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    ASSERT_EQ(ready["moves"], 20);
    ASSERT_EQ(ready["score"], 0);
    const int redLeft = ready["targets"][0];

    window->DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
    const Json after = window->WaitFor([](const Json& s) { return Waiting(s) && s["moves"] == 19; });
    EXPECT_EQ(after["moves"], 19) << after.dump();
    EXPECT_GT(after["score"].get<int>(), 0);
    EXPECT_LE(after["targets"][0].get<int>(), redLeft - 3);
    EXPECT_NE(after["cells"], ready["cells"]);
}

TEST_F(PlaySceneTest, ADragThatMakesNoLineSlidesBackAndCostsNothing) {
    // Level 1's pieces under a number past the tutorial, which would refuse
    // the swap before it starts.
    window->Launch({"--level", "8", "--level-file", LevelOneWith(20, "2,12,5").string()});
    const Json ready = window->WaitFor(Waiting);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    // Cell 0 right onto cell 1: neither lines up.
    window->DragCell(ready, 0, 0, 0, 1);
    Sleep(1500);
    const Json after = window->WaitFor(Waiting);
    EXPECT_EQ(after["moves"], 20);
    EXPECT_EQ(after["score"], 0);
    EXPECT_EQ(after["cells"], ready["cells"]);
}

// The last move decides the level: met targets win, open ones lose.
TEST_F(PlaySceneTest, TheLastMoveOpensTheWinOrTheLosePopup) {
    struct Case {
        const char* target;
        const char* popup;
    };
    for (const Case& c : {Case{"2,3,5", "WinPopup(Clone)"}, Case{"2,12,5", "LosePopup(Clone)"}}) {
        SCOPED_TRACE(c.popup);
        window->Launch({"--level-file", LevelOneWith(1, c.target).string()});
        const Json ready = PassTheFirstTutorialPage();
        ASSERT_TRUE(Waiting(ready)) << ready.dump();
        window->DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
        const Json end = window->WaitFor([&](const Json& s) { return s.value("popup", "") == c.popup; }, 30.0);
        EXPECT_EQ(end.value("popup", ""), c.popup) << end.dump();
        EXPECT_EQ(end["moves"], 0);
        window->process().Stop();
        fs::remove(window->automation());
        fs::remove_all(window->data());  // a new player again: the won level would show no tutorial
    }
}


// The house ads, pressed with the mouse. The game's preferences are written
// before the start: the consent prompt answered, and the first interstitial
// of a run allowed at once instead of after 90 s.
class AdsEndToEndTest : public PlaySceneTest {
protected:
    void WritePreferences(bool firstAdAtOnce) {
        Json values = Json::object();
        values["ads_consent"] = {{"type", "int"}, {"value", 0}};
        if (firstAdAtOnce) values["OpenAdsOnAwake"] = {{"type", "int"}, {"value", 1}};
        window->WritePreferences(values);
    }

    // A click where the canvas point (720 x 1280 reference, centre origin,
    // y up) is drawn, in a window fitted half by width, half by height.
    void ClickCanvas(double x, double y) {
        const auto [width, height] = window->WindowSize();
        const double scale = std::sqrt(width / 720.0 * height / 1280.0);
        window->ClickWindow(width / 2.0 + x * scale, height / 2.0 - y * scale);
    }

    // The first screen's play button, as a player taps it, and the map it leads to.
    Json PastTheSplash() {
        window->ClickWhenShown("PlayButton");
        return window->WaitFor([](const Json& s) { return OnScene(s, "Map"); });
    }
};

TEST_F(AdsEndToEndTest, TheMapAsksForConsentOnceThenShowsItsBannerButNotOverALevel) {
    window->Launch({});
    PastTheSplash();
    const auto asking = [](const Json& s) {
        return s.value("popup", "") == "ConsentPopup(Clone)" && Button(s, "ConsentPopup(Clone)/DeclineButton");
    };
    const Json prompt = window->WaitFor(asking);
    ASSERT_TRUE(asking(prompt)) << prompt.dump();
    EXPECT_FALSE(prompt.value("banner", true));  // nothing over the prompt
    window->ClickWhenShown("ConsentPopup(Clone)/DeclineButton");
    Json map = window->WaitAfter(prompt, [](const Json& s) { return s.value("banner", false); });
    EXPECT_TRUE(map.value("banner", false)) << map.dump();
    window->process().Stop();

    // Asked once: the next start shows the banner without asking.
    fs::remove(window->automation());
    window->Launch({});
    PastTheSplash();
    map = window->WaitFor([](const Json& s) { return s.value("scene", "") == "Map" && s.value("banner", false); });
    EXPECT_TRUE(map.value("banner", false)) << map.dump();
    EXPECT_EQ(map.value("popup", "x"), "");
    window->process().Stop();

    fs::remove(window->automation());
    window->Launch({"--level", "1"});
    const Json ready = window->WaitFor(Waiting);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    Sleep(1000);  // the banner's load is long over
    const Json later = window->Latest();
    EXPECT_FALSE(later.value("banner", true)) << later.dump();
}

TEST_F(AdsEndToEndTest, FiveMovesForAVideoOnTheLosePopupOnlyWhenWatchedToTheEnd) {
    WritePreferences(false);
    window->Launch({"--level-file", LevelOneWith(1, "2,12,5").string()});
    const Json ready = PassTheFirstTutorialPage();
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    window->DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
    const Json lost = window->WaitFor([](const Json& s) { return s.value("popup", "") == "LosePopup(Clone)"; }, 30.0);
    ASSERT_EQ(lost.value("popup", ""), "LosePopup(Clone)") << lost.dump();
    Sleep(600);  // grown open

    // Closed at once: no moves, the lose popup stays.
    ClickCanvas(0, -100);  // "Watch a video: +5 Moves"
    Json video = window->WaitAfter(lost, [](const Json& s) { return s.value("ad", "") == "video" && s.contains("adClose"); });
    ASSERT_EQ(video.value("ad", ""), "video") << video.dump();
    window->ClickAt(video, video["adClose"]);
    const Json closed = window->WaitAfter(video, [](const Json& s) { return s.value("ad", "x").empty(); });
    ASSERT_EQ(closed.value("ad", "x"), "") << closed.dump();
    Sleep(3000);  // past the reward's grace period and the button's guard
    Json state = window->Latest();
    EXPECT_EQ(state["moves"], 0) << state.dump();
    EXPECT_EQ(state.value("popup", ""), "LosePopup(Clone)");

    // Watched to the end, then closed: five moves, the popup goes.
    ClickCanvas(0, -100);
    video = window->WaitAfter(state, [](const Json& s) { return s.value("ad", "") == "video" && s.value("adFinished", false); });
    ASSERT_TRUE(video.value("adFinished", false)) << video.dump();
    window->ClickAt(video, video["adClose"]);
    state = window->WaitAfter(video, [](const Json& s) { return s["moves"] == 5 && Waiting(s) && s.value("popup", "x").empty(); });
    EXPECT_EQ(state["moves"], 5) << state.dump();
}

// Level 21 is past the tutorial's fixed swaps and asks for an interstitial
// (above 10, a multiple of 3); its board here is level 1's with one move.
TEST_F(AdsEndToEndTest, AnInterstitialAfterWinningALevelThatAsksForOne) {
    WritePreferences(true);
    window->Launch({"--level", "21", "--level-file", LevelOneWith(1, "2,3,5").string()});
    const Json ready = window->WaitFor(Waiting);
    ASSERT_TRUE(Waiting(ready)) << ready.dump();
    window->DragCell(ready, kFromRow, kFromColumn, kToRow, kToColumn);
    const Json won = window->WaitFor([](const Json& s) { return s.value("popup", "") == "WinPopup(Clone)"; }, 30.0);
    ASSERT_EQ(won.value("popup", ""), "WinPopup(Clone)") << won.dump();
    // "Next" shows once the stars are in: press until the ad answers.
    Json shown = Json::object();
    for (int tries = 0; tries < 15 && shown.value("ad", "") != "interstitial"; ++tries) {
        ClickCanvas(-140, -320);
        shown = window->WaitAfter(won, [](const Json& s) { return s.value("ad", "") == "interstitial"; }, 0.7);
    }
    ASSERT_EQ(shown.value("ad", ""), "interstitial") << shown.dump();
    // It can be closed once its countdown is over, whatever scene is under it.
    const Json closable = window->WaitAfter(shown, [](const Json& s) { return s.value("ad", "") == "interstitial" && s.contains("adClose"); });
    ASSERT_TRUE(closable.contains("adClose")) << closable.dump();
    window->ClickAt(closable, closable["adClose"]);
    const Json after = window->WaitAfter(closable, [](const Json& s) { return s.value("ad", "x").empty(); });
    EXPECT_EQ(after.value("ad", "x"), "") << after.dump();
}

}  // namespace
}  // namespace crumb::e2e
