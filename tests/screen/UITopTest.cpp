/*
 * Tests the bar at the top of a level: its texts, the score that counts up, the star bar with its
 * cake, and the moves. Score, progress and moves are fed in by direct calls, and ticks are then
 * run to let the half-second animations play out. Since a tick is 1/60 s, an animation takes 30
 * ticks, and most expected numbers follow from that. The thresholds passed to Make decide where
 * the star bar's ranges begin and end.
 */
#include "screen/UITop.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Configure.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

// A top bar on a headless game: level 7, 20 moves, stars at 100/200/300,
// cake 2. Ticks step one by one so count-up frames can be counted.
class UITopTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, false};
    UITop* top = nullptr;

    void SetUp() override {
        game.SetDrawing(false);
        Make({7, 20, 100, 200, 300, 2, false, 5});
    }

    // A further call adds another bar and leaves the earlier one in the scene; top, and with it
    // Score(), then refers to the newest.
    void Make(UITopLevel level) {
        Scene& scene = game.scene();
        GameObject* object = scene.CreateObject("Top");
        // Fields are wired before the component wakes, as a template does.
        object->SetActive(false);
        top = object->AddComponent<UITop>(level);
        top->levelText = Label("LevelText", object);
        top->scoreText = Label("ScoreText", object);
        top->movesText = Label("MovesText", object);
        top->progess = Picture("Progress", object);
        top->cake = Picture("Cake", object);
        top->progressStar1 = Picture("Star1", object);
        top->progressStar2 = Picture("Star2", object);
        top->progressStar3 = Picture("Star3", object);
        object->SetActive(true);
    }
    Text* Label(const char* name, GameObject* parent) {
        return game.scene().CreateObject(name, parent)->AddComponent<Text>();
    }
    Image* Picture(const char* name, GameObject* parent) {
        Image* image = game.scene().CreateObject(name, parent)->AddComponent<Image>();
        // Every picture starts grey, so a star that compares equal to the gold one must have been
        // changed by the bar itself.
        image->picture = "UI/HUD/star_grey";
        return image;
    }
    const std::string& Score() const { return top->scoreText->text; }
};

TEST_F(UITopTest, SetUpShowsTheLevelWithTheBeginBoosterMovesAndTheFirstCake) {
    EXPECT_EQ(top->levelText->text, "Level 7");
    EXPECT_EQ(Score(), "0");
    EXPECT_EQ(top->movesText->text, "20");
    EXPECT_EQ(top->cake->picture, "Cakes/cake_2_1");
    EXPECT_FLOAT_EQ(top->progess->fillAmount(), 0.0f);

    // With the booster flag set, 20 moves become 25.
    Make({3, 20, 100, 200, 300, 1, true, 5});
    EXPECT_EQ(top->movesText->text, "25");
}

TEST_F(UITopTest, CountUpShowsTheLerpEachFrameAndEndsOnTheTargetAfterHalfASecond) {
    top->UpdateScoreAmount(300);
    EXPECT_EQ(Score(), "0");  // first step shows the start at once
    runner.Step();            // 1/60 s of 0.5 s: 300 / 30
    EXPECT_EQ(Score(), "10");
    runner.RunTicks(14);
    EXPECT_EQ(Score(), "150");
    runner.RunTicks(15);
    EXPECT_EQ(Score(), "300");
    // The start moves up to the target once the count-up has finished, and the next one begins
    // from there.
    EXPECT_EQ(top->start, 300);
}

TEST_F(UITopTest, OverlappingCountUpsLeaveTheLastScoreOnScreen) {
    top->UpdateScoreAmount(50);
    runner.RunTicks(10);
    top->UpdateScoreAmount(120);
    runner.RunTicks(10);
    // The three run side by side and end at ticks 30, 40 and 50, so the latest call is also the
    // last to write its score.
    top->UpdateScoreAmount(200);  // starts from 0: none has finished yet
    runner.RunFor(1.0);
    EXPECT_EQ(Score(), "200");
    EXPECT_EQ(top->start, 200);
}

struct FillCase {
    int score;
    float fill;
    bool gold1, gold2, gold3;
    const char* cake;
};

TEST_F(UITopTest, StarBarFillsPiecewiseAndCelebratesOnlyTheRangeItLandsIn) {
    // The ranges 0-100, 100-200 and 200-300 fill 0.33, 0.33 and 0.34 of the bar, so 150 gives 0.33
    // + 0.5 * 0.33 = 0.495. Landing on 200 straight from 0 turns only the second star gold and
    // leaves the first grey.
    const FillCase cases[] = {
        {0, 0.0f, false, false, false, "Cakes/cake_2_1"},
        {50, 0.165f, false, false, false, "Cakes/cake_2_1"},
        {100, 0.33f, true, false, false, "Cakes/cake_2_2"},
        {150, 0.495f, true, false, false, "Cakes/cake_2_2"},
        {200, 0.66f, false, true, false, "Cakes/cake_2_3"},
        {299, 0.66f + 0.99f * 0.34f, false, true, false, "Cakes/cake_2_3"},
        {300, 1.0f, false, false, true, "Cakes/cake_2_4"},
        {1000, 1.0f, false, false, true, "Cakes/cake_2_4"},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.score);
        // A new bar for each case, so gold stars from the case before do not carry over.
        Make({1, 20, 100, 200, 300, 2, false, 5});
        top->UpdateProgressBar(c.score);
        // The target is known at once, while the visible fill needs half a second to reach it.
        EXPECT_NEAR(top->progress, c.fill, 1e-5f);
        runner.RunFor(0.6);
        EXPECT_NEAR(top->progess->fillAmount(), c.fill, 1e-5f);
        EXPECT_EQ(top->cake->picture, c.cake);
        const std::string gold = Configure::ProgressGoldStar();
        EXPECT_EQ(top->progressStar1->picture == gold, c.gold1);
        EXPECT_EQ(top->progressStar2->picture == gold, c.gold2);
        EXPECT_EQ(top->progressStar3->picture == gold, c.gold3);
    }
}

TEST_F(UITopTest, StarTurnsGoldOneDurationAfterItsScoreAndOnlyOnce) {
    top->UpdateProgressBar(100);
    runner.RunTicks(29);
    EXPECT_NE(top->progressStar1->picture, Configure::ProgressGoldStar());
    runner.RunTicks(1);
    EXPECT_EQ(top->progressStar1->picture, Configure::ProgressGoldStar());

    // A marker the bar would overwrite if it turned the star gold again; 120 lies in the same
    // range as 100.
    top->progressStar1->picture = "grey again";
    top->UpdateProgressBar(120);
    runner.RunFor(1.0);
    EXPECT_EQ(top->progressStar1->picture, "grey again");
}

TEST_F(UITopTest, EmptyRangesAreNeverEnteredAndDivideByNothing) {
    // Equal thresholds leave the second and third ranges without width. A score of 99 is still in
    // the first, at 0.99 * 0.33, and 100 goes straight to a full bar with only the last greeting.
    Make({1, 20, 100, 100, 100, 2, false, 5});
    EXPECT_FLOAT_EQ(top->FillFor(99), 0.99f * 0.33f);
    EXPECT_FLOAT_EQ(top->FillFor(100), 1.0f);
    top->UpdateProgressBar(100);
    EXPECT_TRUE(top->greeting3);
    EXPECT_FALSE(top->greeting1);
    EXPECT_FALSE(top->greeting2);
}

TEST_F(UITopTest, MovesNeverShowBelowZeroAndFiveMoreAlwaysRing) {
    game.resources().RegisterSprite(Configure::RingExplosion(), SpriteData{"Effects/Moves Ring", {1, 1}});
    Make({1, 1, 100, 200, 300, 1, false, 5});
    top->DecreaseMoves(false);
    EXPECT_EQ(top->movesText->text, "0");
    EXPECT_EQ(game.effects().ShowingCount(Configure::RingExplosion()), 0);
    top->DecreaseMoves(true);
    EXPECT_EQ(top->movesText->text, "0");
    EXPECT_EQ(game.effects().ShowingCount(Configure::RingExplosion()), 1);
    top->Set5Moves();
    // Two moves were taken from one, yet five more give 5 and not 4, so the count stops at zero
    // and not just its text.
    EXPECT_EQ(top->movesText->text, "5");
    // No tick has run since the first ring, so it is still showing and is counted with the second.
    EXPECT_EQ(game.effects().ShowingCount(Configure::RingExplosion()), 2);
}

}  // namespace
}  // namespace crumb
