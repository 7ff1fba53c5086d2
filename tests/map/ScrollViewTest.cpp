#include "ui/ScrollMotion.h"
#include "ui/ScrollView.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "ui/AnimatedButton.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

// Content 3000 high in a 1000-high viewport: positions run from -2000 (the
// top shows) to 0 (the bottom shows).
ScrollMotion Motion() {
    ScrollMotion motion;
    motion.SetBounds(-2000.0f, 0.0f);
    motion.SetPosition(-1000.0f);
    return motion;
}

void Advance(ScrollMotion& motion, float seconds, float step) {
    for (float t = 0; t < seconds; t += step) motion.Step(step);
}

TEST(ScrollMotionTest, ADragFollowsTheFingerAndAFlingCoastsToAStop) {
    ScrollMotion motion = Motion();
    motion.BeginDrag(0.0f, 0.0);
    motion.Drag(150.0f, 0.05);
    motion.Drag(300.0f, 0.10);
    EXPECT_FLOAT_EQ(motion.position(), -700.0f);
    motion.EndDrag(0.11);
    EXPECT_GT(motion.velocity(), 1000.0f);
    Advance(motion, 5.0f, 1.0f / 60.0f);
    EXPECT_FALSE(motion.Moving());
    EXPECT_GT(motion.position(), -700.0f) << "the fling carried on";
    EXPECT_LE(motion.position(), 0.0f);
}

TEST(ScrollMotionTest, AFlingRunsTheSameWayWhateverTheFrameRate) {
    float ends[2];
    const float steps[2] = {1.0f / 120.0f, 1.0f / 24.0f};
    for (int k = 0; k < 2; ++k) {
        ScrollMotion motion = Motion();
        motion.BeginDrag(0.0f, 0.0);
        motion.Drag(-60.0f, 0.05);
        motion.Drag(-120.0f, 0.10);
        motion.EndDrag(0.10);
        Advance(motion, 4.0f, steps[k]);
        ends[k] = motion.position();
    }
    EXPECT_NEAR(ends[0], ends[1], 3.0f);
}

// Past an end the content follows only part of the way, springs back when
// let go, and a fling never leaves the bounds.
TEST(ScrollMotionTest, TheEndsHoldAgainstDragsAndFlings) {
    ScrollMotion motion = Motion();
    motion.SetPosition(-100.0f);
    motion.BeginDrag(0.0f, 0.0);
    motion.Drag(500.0f, 0.2);
    EXPECT_GT(motion.position(), 0.0f);
    EXPECT_LT(motion.position(), 400.0f) << "a rubber band, not the whole way";
    motion.EndDrag(0.2);
    Advance(motion, 2.0f, 1.0f / 60.0f);
    EXPECT_EQ(motion.position(), 0.0f);
    EXPECT_FALSE(motion.Moving());

    motion.BeginDrag(0.0f, 1.0);
    motion.Drag(-400.0f, 1.02);
    motion.EndDrag(1.02);  // a hard fling towards the top
    Advance(motion, 5.0f, 1.0f / 60.0f);
    EXPECT_GE(motion.position(), -2000.0f);
    EXPECT_FALSE(motion.Moving());

    // A finger that rested before letting go flings nothing.
    motion.SetPosition(-1000.0f);
    motion.BeginDrag(0.0f, 2.0);
    motion.Drag(100.0f, 2.05);
    motion.EndDrag(2.5);
    EXPECT_EQ(motion.velocity(), 0.0f);
    EXPECT_FALSE(motion.Moving());
}

TEST(ScrollMotionTest, AGlideArrivesInItsTimeAndTargetsAreClamped) {
    ScrollMotion motion = Motion();
    motion.ScrollTo(-1500.0f, 1.0f);
    Advance(motion, 0.5f, 0.02f);
    EXPECT_NEAR(motion.position(), -1250.0f, 15.0f);
    Advance(motion, 0.6f, 0.02f);
    EXPECT_EQ(motion.position(), -1500.0f);
    motion.ScrollTo(500.0f, 0.0f);
    EXPECT_EQ(motion.position(), 0.0f);
}

// The real path of a touch: the game's input, the router, the scroll view.
class ScrollViewTouchTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    TouchRouter router{game};
    ScrollView* view = nullptr;
    int pressed = 0;

    ScrollViewTouchTest() {
        game.SetDrawing(false);
        router.Attach();
        Scene& scene = game.scene();
        GameObject& canvas = FindOrCreateCanvas(scene);
        GameObject* viewObject = scene.CreateObject("ScrollView", &canvas);
        GameObject* content = scene.CreateObject("Content", viewObject);
        AddImage(scene, *content, "Backdrop", "x", {720, 4000}, {0, 2000});
        GameObject* list = scene.CreateObject("List", content);
        for (int k = 0; k < 30; ++k) {
            Image& item = AddImage(scene, *list, "Item" + std::to_string(k), "x", {200, 100}, {0, 100.0f + 130.0f * k});
            item.gameObject().AddComponent<AnimatedButton>()->AddListener([this] { ++pressed; });
        }
        view = viewObject->AddComponent<ScrollView>();
        view->content = content;
        view->contentHeight = 4000;
        view->viewportBottom = -640;
        view->viewportTop = 640;
        view->culled = {list};
        view->Refresh();
    }

    // Screen pixels of the 720 x 1280 headless screen for a canvas point.
    static Vec2 Screen(Vec2 canvas) { return {360.0f + canvas.x, 640.0f - canvas.y}; }
    void Touch(TouchPhase phase, Vec2 canvas) {
        game.input().Queue(game.time().tick() + 1, phase, Screen(canvas));
        runner.RunFor(1.0 / 30.0);
    }
};

TEST_F(ScrollViewTouchTest, ATapPressesTheButtonUnderItAndADragScrollsWithoutPressing) {
    // Item 0 sits at content y 100, so at canvas y -540 while the bottom shows.
    ASSERT_EQ(view->ContentY(), -640.0f);
    Touch(TouchPhase::Down, {0, -540});
    Touch(TouchPhase::Move, {4, -536});  // within the slop: still a tap
    Touch(TouchPhase::Up, {4, -536});
    runner.RunFor(0.2);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(view->ContentY(), -640.0f);

    // A drag that starts on item 5 and pulls the content down shows what
    // lies above.
    Touch(TouchPhase::Down, {0, 110});
    for (int k = 1; k <= 5; ++k) Touch(TouchPhase::Move, {0, 110.0f - 60.0f * k});
    Touch(TouchPhase::Up, {0, -190});
    runner.RunFor(0.2);
    EXPECT_EQ(pressed, 1) << "a drag presses nothing";
    EXPECT_LT(view->ContentY(), -640.0f - 250.0f) << "the content moved down with the finger";
    runner.RunFor(3.0);
    EXPECT_FALSE(view->Moving());
    EXPECT_GE(view->ContentY(), 640.0f - 4000.0f);
    // Items far below the viewport are switched off.
    EXPECT_FALSE(game.scene().FindIncludingInactive("Canvas/ScrollView/Content/List/Item0")->activeSelf());
}

}  // namespace
}  // namespace crumb
