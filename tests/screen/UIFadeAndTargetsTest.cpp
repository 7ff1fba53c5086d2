/*
 * Checks the scene fade, the target slots of the level HUD, and how camera and canvas fit
 * different screen shapes. The fade tests start a transition, advance the runner by a set time or
 * tick count, and read the cover's alpha and how often the next scene was built. The other tests
 * build the panel or call the size functions directly and run no ticks.
 */
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Configure.h"
#include "ui/CameraSize.h"
#include "ui/Transition.h"
#include "screen/UILayouts.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

class UIFadeAndTargetsTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, false};
    int mapBuilt = 0;

    void SetUp() override {
        game.SetDrawing(false);
        game.scenes().Register("Map", [this](Scene&) { ++mapBuilt; });
    }
    // Gives -1 when the cover object is gone, which no alpha expected here can match, so a missing
    // cover fails the check.
    float Cover() {
        GameObject* cover = game.scene().Find("TransitionCanvas/Background Layer");
        return cover ? cover->GetComponent<Image>()->color.a : -1.0f;
    }
};

TEST_F(UIFadeAndTargetsTest, FadeCoversLoadsTheSceneUnderItAndClearsAway) {
    Transition::LoadLevel(game.scene(), "Map", 1.0f, Color::Black(), true);
    // Half of the one-second fade covers the screen, which is 30 ticks, so 15 ticks give an alpha
    // of 15/30 = 0.5.
    runner.RunTicks(15);
    EXPECT_NEAR(Cover(), 0.5f, 1e-4f);
    EXPECT_EQ(mapBuilt, 0);
    runner.RunTicks(16);  // covered; the load happens at the end of that frame
    EXPECT_EQ(mapBuilt, 1);
    ASSERT_NE(game.scene().Find("TransitionCanvas"), nullptr);  // kept across the change
    runner.RunTicks(15);
    EXPECT_NEAR(Cover(), 1.0f - 16.0f / 30.0f, 1e-4f);  // the fade-out began on the loading frame
    // Only 14 of the 30 fade-out ticks are left, so 20 more finish it and the canvas goes.
    runner.RunTicks(20);
    EXPECT_EQ(game.scene().Find("TransitionCanvas"), nullptr);
}

TEST_F(UIFadeAndTargetsTest, FadeWithoutLoadingLeavesTheScreenCovered) {
    Transition::LoadLevel(game.scene(), "Map", 1.0f, Color::Black(), false);
    // Three seconds is well past the one-second fade, so this is the resting state.
    runner.RunFor(3.0);
    EXPECT_FLOAT_EQ(Cover(), 1.0f);
    EXPECT_EQ(mapBuilt, 0);
}

TEST_F(UIFadeAndTargetsTest, TargetSlotsShowTheirIconsAndTickWhenTheCountRunsOut) {
    const std::array<UITargetSlot, 4> slots{{{TARGET_TYPE::COOKIE, 2, 3},
                                             {TARGET_TYPE::SCORE, 1000, 0},
                                             {TARGET_TYPE::WAFFLE, 1, 0},
                                             {TARGET_TYPE::COOKIE, 4, 9}}};
    UITarget& panel = *BuildLevelHud(game.scene(), {1, 20, 100, 200, 300, 1, false, 5}, slots).targets;
    EXPECT_EQ(panel.target1->picture, Configure::Cookie3());
    EXPECT_EQ(panel.target1Amount->text, "2");
    EXPECT_FALSE(panel.target1Tick->gameObject().activeSelf());
    EXPECT_FALSE(panel.target2->gameObject().parent()->activeSelf());  // a score target is not shown
    EXPECT_EQ(panel.target3->transform().localScale, (Vec3{0.75f, 0.75f, 0.0f}));
    EXPECT_EQ(panel.target4->picture, "");  // no cookie of colour 9

    // The count of slot 1 goes 2, 1, 0, -1; the text keeps counting below zero but is hidden by
    // then.
    panel.UpdateTargetAmount(1);
    EXPECT_EQ(panel.target1Amount->text, "1");
    panel.UpdateTargetAmount(1);
    panel.UpdateTargetAmount(1);  // a copy landing after the count ran out
    EXPECT_EQ(panel.target1Amount->text, "-1");
    EXPECT_FALSE(panel.target1Amount->gameObject().activeSelf());
    EXPECT_TRUE(panel.target1Tick->gameObject().activeSelf());
    panel.UpdateTargetAmount(5);  // no such slot
}

TEST_F(UIFadeAndTargetsTest, TallScreensWidenTheCameraAndSquatOnesFitTheCanvasToHeight) {
    struct Case { int width, height; float size, match; };
    // Height over width is about 2.17, 2.0, 1.78 and 1.33. The first two raise the size above the
    // 5.0 passed in; only the last moves the match from 0.5 to 1.0.
    const Case cases[] = {{1080, 2340, 9.8f, 0.5f}, {1080, 2160, 9.0f, 0.5f}, {1080, 1920, 5.0f, 0.5f},
                          {1536, 2048, 5.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_FLOAT_EQ(CameraSize::SizeFor(c.width, c.height, 5.0f), c.size);
        EXPECT_FLOAT_EQ(CanvasScalerFit::MatchFor(c.width, c.height, 0.5f), c.match);
    }
}

}  // namespace
}  // namespace crumb
