#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "screen/BoardCatalogue.h"
#include "screen/BoardTouches.h"
#include "screen/BoardView.h"
#include "screen/UIBoard.h"
#include "screen/UIHud.h"
#include "screen/UILayouts.h"
#include "tests/board/BoardPicture.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace crumb {
namespace {

// The level screen's popups over a board whose first move meets its target
// with moves to spare: the player taps the screen during the bonus.
class BonusTap : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    Random random{5};
    TouchRouter router{game};
    std::unique_ptr<UIPopups> popups;
    std::unique_ptr<Board> board;
    std::unique_ptr<BoardTouches> touches;

    ~BonusTap() override { game.scene().DestroyAllExceptPersistent(); }

    void Play() {
        game.SetDrawing(false);
        RegisterBoardCatalogue(game.resources(), game.effects());
        RegisterLevelPopups(game.resources());
        FindOrCreateCanvas(game.scene());
        router.Attach();
        popups = std::make_unique<UIPopups>(game.scene());
        BoardServices services;
        services.popups = popups.get();
        auto level = test::LevelFromPicture({"gpbgC", "rrbrg", "gbgpb", "pgbgp"});
        level.moves = 8;
        level.SetTarget(1, {TARGET_TYPE::COOKIE, 3, 5});
        board = std::make_unique<Board>(game, level, BoardSettings{}, random, services);
        touches = std::make_unique<BoardTouches>(*board);
        router.SetWorldTarget(touches.get());
        board->Start();
        GameObject* object = game.scene().CreateObject(UIBoard::kObjectName);
        object->AddComponent<UIBoard>(board.get());
        object->AddComponent<BoardView>(board.get());
        ASSERT_TRUE(runner.RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 10.0));
        // The blue cookie at (1, 2) goes right: red lines up.
        const Vec2 from = game.camera().WorldToScreen(board->NodeLocalPosition(1, 2));
        const Vec2 to = game.camera().WorldToScreen(board->NodeLocalPosition(1, 3));
        const Tick now = game.time().tick();
        game.input().Queue(now, TouchPhase::Down, from);
        game.input().Queue(now + 2, TouchPhase::Move, to);
        game.input().Queue(now + 4, TouchPhase::Up, to);
        ASSERT_TRUE(runner.RunUntil([&] { return board->BonusRunning(); }, 10.0));
    }
    void TapScreen(Vec2 at) {
        const Tick now = game.time().tick();
        game.input().Queue(now, TouchPhase::Down, at);
        game.input().Queue(now + 1, TouchPhase::Up, at);
        runner.RunTicks(2);
    }
    bool WinShown() { return game.scene().Find("WinPopup(Clone)") != nullptr; }
};

TEST_F(BonusTap, ATapAnywhereDuringTheBonusBringsTheWinPopupWithinSeconds) {
    // Over the completed popup, among the breakers, over the bear.
    // Left alone the bonus of this level runs about eleven seconds, the bear
    // alone more than two.
    struct Moment {
        const char* popup;  // shown at the tap; empty: the breakers are firing
        double within;      // the win popup follows within this many seconds
    };
    for (const Moment m : {Moment{"CompletedPopup(Clone)", 4.0}, Moment{"", 4.0}, Moment{"EndGameBearPopup(Clone)", 0.5}}) {
        const char* moment = m.popup;
        SCOPED_TRACE(moment);
        Play();
        const std::string popup = moment;
        if (popup.empty()) {
            ASSERT_TRUE(runner.RunUntil([&] { return board->state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 10.0));
        } else {
            ASSERT_TRUE(runner.RunUntil([&] { return game.scene().Find(popup) != nullptr; }, 30.0));
            runner.RunFor(0.4);  // the popup is in place
        }
        ASSERT_FALSE(WinShown());
        const ScreenSize screen = backend.Screen();
        for (const Vec2 at : {Vec2{screen.width * 0.5f, screen.height * 0.5f}, Vec2{10.0f, 10.0f}}) TapScreen(at);
        EXPECT_TRUE(runner.RunUntil([&] { return WinShown(); }, m.within));
        game.scene().DestroyAllExceptPersistent();
        game.scene().FlushDestroyed();
        touches.reset();
        board.reset();
    }
}

}  // namespace
}  // namespace crumb
