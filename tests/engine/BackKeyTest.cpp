#include "engine/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace crumb {
namespace {

// The back key shows for exactly one frame, one press a frame, so two quick
// presses close two popups; it says when it is due, so fast play never
// jumps over it.
TEST(BackKeyTest, EachPressShowsForOneFrameInTheOrderPressed) {
    Input input;
    input.QueueBack(5);
    input.QueueBack(5);
    input.QueueBack(3);
    EXPECT_EQ(input.NextDueTick(), 3);
    std::vector<Tick> shown;
    for (Tick tick = 1; tick <= 8; ++tick) {
        input.OnFrame(tick);
        if (input.BackPressed()) shown.push_back(tick);
    }
    EXPECT_EQ(shown, (std::vector<Tick>{3, 5, 6}));
    EXPECT_EQ(input.NextDueTick(), kNeverTick);
    input.QueueBack(20);
    input.Reset();
    input.OnFrame(21);
    EXPECT_FALSE(input.BackPressed());
}

// A screen hears the back key as it is pressed, without looking every
// frame: the newest listener first, and one that uses a press up keeps it
// from those before it (a popup over its screen). A listener that goes while
// a press is being told (its screen closed by the one told before it) is
// not told.
struct Listener : BackListener {
    std::vector<std::string>* heard;
    std::string name;
    bool usesUp = false;
    std::function<void()> then;
    Listener(std::vector<std::string>& into, std::string n, bool uses = false)
        : heard(&into), name(std::move(n)), usesUp(uses) {}
    bool OnBack() override {
        heard->push_back(name);
        if (then) then();
        return usesUp;
    }
};

TEST(BackKeyTest, ListenersHearEachPressNewestFirstUntilOneUsesItUp) {
    Input input;
    std::vector<std::string> heard;
    Listener screen(heard, "screen", true), overlay(heard, "overlay"), popup(heard, "popup", true);
    input.AddBackListener(screen);
    input.AddBackListener(overlay);
    input.OnFrame(1);
    EXPECT_TRUE(heard.empty()) << "no press, nothing heard";
    input.QueueBack(2);
    input.OnFrame(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"overlay", "screen"}));

    heard.clear();
    input.AddBackListener(popup);
    input.QueueBack(3);
    input.QueueBack(3);
    input.OnFrame(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup"})) << "used up by the popup; the second press waits";
    input.RemoveBackListener(popup);
    input.OnFrame(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "overlay", "screen"}));

    heard.clear();
    overlay.then = [&] { input.RemoveBackListener(screen); };
    input.QueueBack(5);
    input.OnFrame(5);
    EXPECT_EQ(heard, (std::vector<std::string>{"overlay"}));
    input.RemoveBackListener(overlay);
    input.QueueBack(6);
    input.OnFrame(6);
    EXPECT_EQ(heard, (std::vector<std::string>{"overlay"})) << "no listener left";
}

}  // namespace
}  // namespace crumb
