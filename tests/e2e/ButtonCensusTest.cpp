// Every button a player can see on the map, the level popup and the shop,
// pressed with the mouse one by one: each press must change what the screen
// shows, or the game must say in its log why it did nothing. No button is dead.
#include "tests/e2e/GameWindow.h"

#include <set>

namespace crumb::e2e {
namespace {

// What a player sees of the state: where they are, what is open, the
// counters, the progress and which buttons are there. Positions and sizes are
// left out, so a press animation alone does not count as a change.
Json Visible(const Json& state) {
    Json seen{{"scene", state.value("scene", "")}, {"popup", state.value("popup", "")},
              {"toast", state.value("toast", "")}, {"progress", state.value("progress", Json{})}};
    if (state.contains("map")) {
        Json map = state["map"];
        map.erase("scrolling");
        seen["map"] = map;
    }
    Json buttons = Json::array();
    for (const Json& button : state.value("buttons", Json::array()))
        buttons.push_back({button["path"], button["reachable"]});
    seen["buttons"] = buttons;
    return seen;
}

class ButtonCensusTest : public WindowTest {
protected:
    // Past the first screen and the ads question, on the bare map.
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        window->Launch({});
        window->ClickWhenShown("PlayButton");
        window->WaitFor([](const Json& s) { return s.value("scene", "") == "Map" && s.contains("map"); });
        window->ClickWhenShown("ConsentPopup(Clone)/DeclineButton");
        window->WaitFor([](const Json& s) { return s.value("popup", "x").empty(); });
    }

    // A video plays over everything; once it has run, its close button ends it.
    Json CloseAd() {
        Json state = window->Settle(0.4);
        if (state.value("ad", "").empty()) return state;
        state = window->WaitFor([](const Json& s) { return s.contains("adClose") || s.value("ad", "").empty(); }, 20.0);
        if (state.contains("adClose")) window->ClickAt(state, state["adClose"]);
        window->WaitFor([](const Json& s) { return s.value("ad", "").empty(); }, 10.0);
        return window->Settle(0.4);
    }

    // Closes popups with the back key until `popup` is on top again.
    void BackTo(const std::string& popup) {
        for (int tries = 0; tries < 4; ++tries) {
            const Json state = CloseAd();
            if (state.value("popup", "") == popup || state.value("popup", "").empty()) return;
            window->Key("Escape");
        }
    }

    // Presses every reachable button of the screen `open` leads to. `open`
    // brings the screen back after a press took the player elsewhere.
    void PressEach(const std::string& popup, const std::function<void()>& open,
                   const std::set<std::string>& last = {}) {
        open();
        const Json start = window->Settle(0.4);
        ASSERT_EQ(start.value("popup", ""), popup);
        std::vector<std::string> names;
        for (const Json& button : start["buttons"])
            if (button["reachable"].get<bool>()) names.push_back(button["path"]);
        ASSERT_FALSE(names.empty());
        // Buttons that leave the screen for good go last.
        std::stable_partition(names.begin(), names.end(), [&](const std::string& n) { return !last.count(n); });
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            Json before = CloseAd();
            if (before.value("popup", "") != popup) {
                BackTo(popup);
                if (window->Latest().value("popup", "") != popup) open();
                before = window->Settle(0.25);
            }
            const std::size_t logBefore = window->LogLines().size();
            // Pressed once nothing lies over it (an ad's card fading away).
            before = window->ClickWhenShown(name, 10.0);
            const Json seenBefore = Visible(before);
            const Json after = window->WaitFor([&](const Json& s) { return Visible(s) != seenBefore; }, 1.5);
            const bool changed = Visible(after) != seenBefore;
            const std::vector<std::string> lines = window->LogLines();
            std::string said;
            for (std::size_t k = logBefore; k < lines.size(); ++k) said += lines[k] + "\n";
            EXPECT_TRUE(changed || !said.empty()) << "pressing " << name << " changed nothing and said nothing";
            if (!changed) std::printf("census: %s showed nothing new; the log says: %s", name.c_str(), said.c_str());
            if (after.value("scene", "") != before.value("scene", "")) return;  // the press left this screen
        }
    }
};

TEST_F(ButtonCensusTest, EveryButtonOfTheMapTheShopAndTheLevelPopupDoesSomethingOrSaysWhyNot) {
    PressEach("", [] {});
    PressEach("ShopPopupMap(Clone)", [this] {
        BackTo("");
        window->ClickWhenShown("BottomBar/ShopButton");
        window->WaitFor([](const Json& s) { return s.value("popup", "") == "ShopPopupMap(Clone)"; });
    });
    PressEach("LevelPopup(Clone)", [this] {
        BackTo("");
        window->ClickWhenShown("ScrollView/Content/Levels/Level1");
        window->WaitFor([](const Json& s) { return s.value("popup", "") == "LevelPopup(Clone)"; });
    }, {"LevelPopup(Clone)/PlayButton"});
}

}  // namespace
}  // namespace crumb::e2e
