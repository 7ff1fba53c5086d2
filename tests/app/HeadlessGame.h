#pragma once

#include "app/GameRun.h"
#include "app/PlayScene.h"
#include "board/Board.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "screen/UIBoard.h"
#include "ui/AnimatedButton.h"
#include "tests/app/FreshGameState.h"
#include "tests/progress/ProgressTesting.h"

#include <gtest/gtest.h>

#include <utility>

namespace crumb::testing {

// The game as main() wires it (GameRun), headless, in a fresh data directory
// with fresh preferences, the shipped settings and a fake wall clock.
class HeadlessGameTest : public ::testing::Test, protected FreshGameState {
protected:
    HeadlessBackend backend{dir.Path().string()};

    static Board* PlayBoardOf(Game& game) {
        const UIBoard* link = UIBoard::Find(game.scene());
        return link ? link->board : nullptr;
    }

    // Runs until the play scene's board waits for a swap; false when it
    // does not within `seconds`.
    static bool RunUntilIdle(Game& game, HeadlessRunner& runner, double seconds = 60.0) {
        return runner.RunUntil([&] { return PlayBoardOf(game) && PlayBoardOf(game)->Idle(); }, seconds);
    }

    // Presses the Next button of a first tutorial page (level 1 of a new
    // player opens on one); false when there is none.
    static bool PressTutorialNext(Game& game, HeadlessRunner& runner) {
        GameObject* next = game.scene().Find("NextButton");
        AnimatedButton* button = next && next->activeInHierarchy() ? next->GetComponent<AnimatedButton>() : nullptr;
        if (!button) return false;
        button->Press();
        runner.RunFor(0.3);
        return true;
    }

    // A finger down on one cell, dragged onto another and lifted, in screen
    // pixels through the game's input, as the window would send it.
    static void Swap(Game& game, HeadlessRunner& runner, int row, int column, int toRow, int toColumn) {
        Board& board = *PlayBoardOf(game);
        const Vec2 from = game.camera().WorldToScreen(board.NodeLocalPosition(row, column));
        const Vec2 to = game.camera().WorldToScreen(board.NodeLocalPosition(toRow, toColumn));
        const Tick now = game.time().tick();
        game.input().Queue(now + 1, TouchPhase::Down, from);
        game.input().Queue(now + 3, TouchPhase::Move, Vec2{(from.x + to.x) / 2, (from.y + to.y) / 2});
        game.input().Queue(now + 5, TouchPhase::Move, to);
        game.input().Queue(now + 7, TouchPhase::Up, to);
        runner.RunTicks(8);
    }
};

}  // namespace crumb::testing
