// The booster lessons of levels 7, 12, 15, 18 and 25, in the game as main()
// wires it and played with the finger through the touch router: the first
// page points at the level's new booster, pressing it brings the second
// page, and using the booster on the board ends the lesson.
#include "tests/app/HeadlessGame.h"

#include "board/Node.h"
#include "engine/GameObject.h"
#include "progress/GameData.h"
#include "screen/UIHelp.h"
#include "ui/CameraSize.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace crumb {
namespace {

using BoosterTutorialTest = testing::HeadlessGameTest;

bool Shown(const Scene& scene, const std::string& path) {
    const GameObject* object = scene.Find(path);
    return object && object->activeInHierarchy();
}

// A tap where a canvas point is drawn, through the game's input.
void TapCanvas(Game& game, HeadlessRunner& runner, Vec3 canvasPoint) {
    const ScreenSize screen = game.backend().Screen();
    const UICanvasScaler* scaler = game.scene().FindObjectOfType<UICanvasScaler>();
    const float match = scaler ? scaler->matchWidthOrHeight : 0.5f;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    const float scale = std::exp2(std::log2(w / kCanvasReference.x) * (1 - match) + std::log2(h / kCanvasReference.y) * match);
    const Vec2 at{w / 2 + canvasPoint.x * scale, h / 2 - canvasPoint.y * scale};
    const Tick now = game.time().tick();
    game.input().Queue(now + 1, TouchPhase::Down, at);
    game.input().Queue(now + 3, TouchPhase::Up, at);
    runner.RunTicks(4);
}

void TapCell(Game& game, HeadlessRunner& runner, Board& board, const Node& cell) {
    const Vec2 at = game.camera().WorldToScreen(board.NodeLocalPosition(cell.i, cell.j));
    const Tick now = game.time().tick();
    game.input().Queue(now + 1, TouchPhase::Down, at);
    game.input().Queue(now + 3, TouchPhase::Up, at);
    runner.RunTicks(4);
}

// Plain cookies away from the board's edge, where every booster acts.
std::vector<const Node*> PlainCookies(const Board& board) {
    std::vector<const Node*> found;
    for (int i = 1; i + 1 < board.Rows(); ++i)
        for (int j = 1; j + 1 < board.Columns(); ++j)
            if (const Node* node = board.GetNode(i, j); node && node->item && node->item->IsCookie()) found.push_back(node);
    return found;
}

TEST_F(BoosterTutorialTest, TheBoosterPageLeadsToItsButtonAndTheLessonEndsWhenTheBoosterIsUsed) {
    struct Case {
        int level;
        BOOSTER_TYPE booster;
        const char* button;
        int touches;  // the oven takes two pieces
    };
    for (const Case& c : {Case{7, BOOSTER_TYPE::SINGLE_BREAKER, "SingleBooster", 1},
                          Case{12, BOOSTER_TYPE::ROW_BREAKER, "RowBooster", 1},
                          Case{15, BOOSTER_TYPE::COLUMN_BREAKER, "ColumnBooster", 1},
                          Case{18, BOOSTER_TYPE::RAINBOW_BREAKER, "RainbowBooster", 1},
                          Case{25, BOOSTER_TYPE::OVEN_BREAKER, "OvenBooster", 2}}) {
        const std::string level = std::to_string(c.level);
        SCOPED_TRACE("level " + level);
        GameRun run(backend, {}, std::nullopt, std::nullopt);
        GameData::instance->SaveOpendedLevel(c.level);
        const int stock = GameData::instance->GetBooster(c.booster);
        ASSERT_GE(stock, 1);
        Game& game = run.game();
        run.Start({kPlaySceneName, c.level, std::nullopt, {}});
        HeadlessRunner runner(game, true);
        ASSERT_TRUE(RunUntilIdle(game, runner));
        Scene& scene = game.scene();
        const std::string first = "Canvas/Help/Level " + level + " Step 1";
        ASSERT_TRUE(Shown(scene, first));

        // The arrow stands over the level's own booster, whose button the
        // page's cover leaves free.
        const GameObject* button = scene.Find(std::string("Canvas/BoosterBar/") + c.button);
        ASSERT_NE(button, nullptr);
        const Vec3 at = button->WorldPosition();
        EXPECT_NEAR(scene.Find(first + "/Arrow")->WorldPosition().x, at.x, 1.0f);
        const CanvasHit hit = HitCanvas(*scene.Find(kCanvasName), {at.x, at.y});
        ASSERT_EQ(hit.button, button->GetComponent<AnimatedButton>());

        TapCanvas(game, runner, at);
        runner.RunFor(0.5);
        EXPECT_FALSE(Shown(scene, first));
        EXPECT_TRUE(Shown(scene, "Canvas/Help/Level " + level + " Step 2"));
        EXPECT_EQ(UIHelp::instance->step, 2);

        Board& board = *PlayBoardOf(game);
        const std::vector<const Node*> cookies = PlainCookies(board);
        ASSERT_GE(cookies.size(), 2u);
        TapCell(game, runner, board, *cookies[0]);
        if (c.touches == 2) TapCell(game, runner, board, *cookies[1]);
        ASSERT_TRUE(RunUntilIdle(game, runner));
        EXPECT_FALSE(UIHelp::instance->help) << "the lesson ends once the booster is used";
        EXPECT_FALSE(Shown(scene, "Canvas/Help/Level " + level + " Step 2"));
        EXPECT_EQ(GameData::instance->GetBooster(c.booster), stock - 1);
    }
}

}  // namespace
}  // namespace crumb
