#include "tests/app/HeadlessGame.h"

#include "app/Automation.h"
#include "engine/Image.h"
#include "progress/GameData.h"
#include "screen/UITop.h"
#include "ui/AnimatedButton.h"
#include "ui/TopPopup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace crumb {
namespace {

using PauseButtonTest = testing::HeadlessGameTest;

// The pause button is taken only while the board waits for a swap. During a
// cascade it must not look pressable: dimmed, no squash, no popup; once the
// board waits again it is bright and opens the pause popup.
TEST_F(PauseButtonTest, ItIsDimmedAndRefusesWhileTheBoardCascadesAndIsPressableWhenItWaits) {
    GameRun run(backend, {}, std::nullopt, std::nullopt, /*online=*/false);
    Game& game = run.game();
    // A returning player: level 1 won before, so no tutorial covers the bar.
    ASSERT_TRUE(GameData::instance->SaveLevelResult({1, 500, 1, 2, 0}));
    run.Start({kPlaySceneName, 1, std::nullopt, {}});
    HeadlessRunner runner(game, true);
    runner.RunFor(3.0);  // the goal popup comes and goes
    ASSERT_TRUE(RunUntilIdle(game, runner));
    GameObject* object = game.scene().Find("Canvas/UITop/PauseButton");
    ASSERT_NE(object, nullptr);
    const AnimatedButton& button = *object->GetComponent<AnimatedButton>();
    const Image& image = *object->GetComponent<Image>();
    // Where the window shows it, as the automation tells a walk.
    Vec2 at{};
    const nlohmann::json state = nlohmann::json::parse(Automation::StateLine(game));
    for (const nlohmann::json& shown : state["buttons"])
        if (shown["name"] == "PauseButton") at = {shown["at"][0].get<float>(), shown["at"][1].get<float>()};
    ASSERT_NE(at, Vec2{}) << "the pause button is listed while the board waits" << state.dump().substr(0, 600);
    auto tapPause = [&] {
        game.input().Queue(runner.tick() + 1, TouchPhase::Down, at);
        game.input().Queue(runner.tick() + 2, TouchPhase::Up, at);
        runner.RunTicks(3);
    };
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(image.color, Color::White());

    Swap(game, runner, 0, 5, 1, 5);  // the level's first taught swap makes a match
    Board& board = *PlayBoardOf(game);
    ASSERT_TRUE(runner.RunUntil([&] { return board.destroyingItems > 0; }, 2.0));
    runner.RunFor(0.15);
    ASSERT_FALSE(UITop::PauseAvailable(board));
    EXPECT_FALSE(button.interactable);
    EXPECT_EQ(image.color, UITop::kUnavailable);
    tapPause();
    EXPECT_EQ(button.m_animator(), "") << "a refused press shows no squash";
    runner.RunFor(0.5);
    EXPECT_EQ(game.scene().Find("SettingPopup(Clone)"), nullptr);

    ASSERT_TRUE(RunUntilIdle(game, runner));
    runner.RunFor(0.15);
    EXPECT_TRUE(button.interactable);
    EXPECT_EQ(image.color, Color::White());
    tapPause();
    runner.RunFor(0.5);
    EXPECT_NE(game.scene().Find("SettingPopup(Clone)"), nullptr);
}

// The back key on the level screen does what the pause button and the
// popup's close button do: pause, resume, and nothing while the board is busy.
TEST_F(PauseButtonTest, TheBackKeyPausesAndResumesTheLevel) {
    GameRun run(backend, {}, std::nullopt, std::nullopt, /*online=*/false);
    Game& game = run.game();
    ASSERT_TRUE(GameData::instance->SaveLevelResult({1, 500, 1, 2, 0}));
    run.Start({kPlaySceneName, 1, std::nullopt, {}});
    HeadlessRunner runner(game, true);
    runner.RunFor(3.0);
    ASSERT_TRUE(RunUntilIdle(game, runner));
    Board& board = *PlayBoardOf(game);
    auto back = [&] {
        game.input().QueueBack(runner.tick() + 1);
        runner.RunFor(0.6);
    };
    auto paused = [&] {
        const GameObject* top = TopPopup(game.scene());
        return top && top->name() == "SettingPopup(Clone)";
    };

    back();
    ASSERT_TRUE(paused());
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
    back();
    EXPECT_FALSE(paused());
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);

    Swap(game, runner, 0, 5, 1, 5);
    ASSERT_TRUE(runner.RunUntil([&] { return board.destroyingItems > 0; }, 2.0));
    runner.RunFor(0.15);
    back();
    EXPECT_FALSE(paused()) << "no pause while the board is busy";
    ASSERT_TRUE(RunUntilIdle(game, runner));
    EXPECT_FALSE(paused());
    EXPECT_EQ(run.game().scenes().activeSceneName(), kPlaySceneName);
}

}  // namespace
}  // namespace crumb
