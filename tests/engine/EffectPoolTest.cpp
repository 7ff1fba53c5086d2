/*
 * Follows pooled effects through their life: shown at a position, switched off when their lifetime
 * is over, and handed out again by a later Show. The runner advances the game by ticks without
 * drawing, and the pool, attached to the game, takes effects back as those ticks pass. Tests watch
 * the same object through its handle and compare the pool's counts and its next due tick. A
 * lifetime of half a second is 30 ticks, which fixes the numbers below.
 */
#include "engine/EffectPool.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

constexpr const char* kRing = "Effects/Moves Ring";

class EffectPoolTest : public ::testing::Test {
protected:
    // The order of these members matters: each is built from references to ones above it, and
    // destruction runs in reverse, so the pool and the runner go before the game they use.
    HeadlessBackend backend;
    Game game{backend};
    EffectPool effects{game.scene(), game.resources(), game.time()};
    HeadlessRunner runner{game, true};

    void SetUp() override {
        game.SetDrawing(false);
        // Gives the path something to build an effect from; without an entry for it, Show would
        // return an empty handle.
        game.resources().RegisterSprite(kRing, SpriteData{"Effects/ring.svg", {2, 2}, "Effect", 3});
        effects.AttachTo(game);
        effects.SetLifetime(kRing, 0.5f);
    }
};

TEST_F(EffectPoolTest, ShowsAtThePositionAndTakesBackWhenItsTimeIsUp) {
    const ObjectHandle ring = effects.Show(kRing, {1, -2, 0});
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->WorldPosition(), (Vec3{1, -2, 0}));
    EXPECT_TRUE(ring->activeSelf());
    EXPECT_EQ(effects.NextDueTick(), 30);  // shown at tick 0, half a second

    // Checks both sides of the boundary: still showing after tick 29, switched off by tick 30.
    runner.RunTicks(29);
    EXPECT_TRUE(ring->activeSelf());
    runner.RunTicks(1);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_EQ(effects.ShowingCount(kRing), 0);
    EXPECT_EQ(effects.NextDueTick(), kNeverTick);
}

TEST_F(EffectPoolTest, APoolWithNothingShowingWakesForTheNextShow) {
    effects.Show(kRing, {});
    // Two seconds are 120 ticks, long past the first effect's end, so the pool has no due tick
    // left. The next Show has to set one again, 120 + 30 = 150.
    runner.RunFor(2.0);  // taken back at 0.5 s, then nothing to do
    const ObjectHandle ring = effects.Show(kRing, {});
    EXPECT_EQ(effects.NextDueTick(), 150);
    runner.RunTicks(29);
    EXPECT_TRUE(ring->activeSelf());
    runner.RunTicks(1);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_EQ(effects.ShowingCount(kRing), 0);
}

TEST_F(EffectPoolTest, ReusesWhatWasTakenBackAndBuildsOnlyWhenAllAreShowing) {
    const ObjectHandle first = effects.Show(kRing, {});
    const ObjectHandle second = effects.Show(kRing, {});  // the first still shows
    EXPECT_FALSE(first == second);
    // Both were shown at tick 0, so both are back in the pool after this.
    runner.RunFor(0.5);

    const std::size_t objects = game.scene().objectCount();
    const ObjectHandle again = effects.Show(kRing, {3, 3, 0});
    // Either of the two may come back; the order of reuse is not part of the contract.
    EXPECT_TRUE(again == first || again == second);
    EXPECT_EQ(game.scene().objectCount(), objects);
    EXPECT_EQ(effects.PooledCount(kRing), 2);
    EXPECT_EQ(effects.ShowingCount(kRing), 1);
}

TEST_F(EffectPoolTest, ReusedEffectComesBackAsItsTemplateMadeIt) {
    // The canvas stands away from the origin, so an effect still attached to it would appear at
    // (6, 6, 0) instead of (1, 1, 0) when shown again.
    GameObject* canvas = game.scene().CreateObject("Canvas");
    canvas->transform().localPosition = {5, 5, 0};
    const ObjectHandle ring = effects.Show(kRing, {});
    ring->SetParent(canvas);
    ring->transform().localScale = {4, 4, 4};
    ring->transform().localRotationZ = 90.0f;
    runner.RunFor(0.5);

    // The parent is let go when the effect is taken back, before anyone shows it again.
    EXPECT_EQ(ring->parent(), nullptr);
    const ObjectHandle again = effects.Show(kRing, {1, 1, 0});
    ASSERT_TRUE(again == ring);
    EXPECT_EQ(again->WorldPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(again->transform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(again->transform().localRotationZ, 0.0f);
}

TEST_F(EffectPoolTest, UnknownPathShowsNothing) {
    // The object count shows that a failed Show leaves no half-built object in the scene.
    const std::size_t objects = game.scene().objectCount();
    EXPECT_FALSE(effects.Show("Effects/Nope", {}));
    EXPECT_EQ(game.scene().objectCount(), objects);
    EXPECT_EQ(effects.NextDueTick(), kNeverTick);
}

TEST_F(EffectPoolTest, EffectsDestroyedElsewhereLeaveThePool) {
    const ObjectHandle ring = effects.Show(kRing, {});
    Destroy(ring.Get());
    runner.Step();  // the destruction is carried out at the end of the frame
    EXPECT_FALSE(ring);
    // The pool must drop both the due tick and the entry of the destroyed effect, or a later Show
    // could hand out a dead object. The fresh effect then counts as the pool's single one.
    EXPECT_EQ(effects.NextDueTick(), kNeverTick);
    EXPECT_EQ(effects.PooledCount(kRing), 0);

    const ObjectHandle fresh = effects.Show(kRing, {});
    EXPECT_TRUE(fresh);
    EXPECT_EQ(effects.PooledCount(kRing), 1);
}

}  // namespace
}  // namespace crumb
