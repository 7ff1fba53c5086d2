// The tutorial on the shipped tutorial levels, played headless through the
// board: each step shows, the taught swap is the one allowed, the tutorial
// ends and the hint comes back.
#include "board/Board.h"
#include "board/BoardLevel.h"
#include "board/GameBoardSettings.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "level/LevelLoader.h"
#include "screen/HelpPopup.h"
#include "screen/HelpSteps.h"
#include "screen/UIBoard.h"
#include "screen/UIHelp.h"
#include "screen/UILayouts.h"
#include "screen/UILosePopup.h"
#include "ui/AnimatedButton.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"
#include "screen/UITarget.h"
#include "screen/UITop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace crumb {
namespace {

// One tutorial level on a headless game: the loader's level, the tutorial
// on the canvas, the board lent through the "Board" object.
class TutorialLevel {
public:
    TutorialLevel(int level, std::uint64_t seed, int openedLevel = 1) : random_(seed) {
        game_.SetDrawing(false);
        RegisterLevelPopups(game_.resources());
        loader_.level = level;
        loaded_ = loader_.LoadLevel();
        if (!loaded_) return;
        // The top bar first, as the play scene lays it: the tutorial's steps
        // leave its pause button free.
        BuildLevelHud(game_.scene(), UITopLevel{level, loader_.moves}, UITarget::SlotsOf(loader_));
        GameObject* object = game_.scene().CreateObject("Help", &FindOrCreateCanvas(game_.scene()));
        help_ = object->AddComponent<UIHelp>(level, openedLevel);
        BoardServices services;
        services.help = help_;
        board_ = std::make_unique<Board>(game_, FromLoader(loader_), GameBoardSettings(), random_, services);
        game_.scene().CreateObject(UIBoard::kObjectName)->AddComponent<UIBoard>(board_.get());
        board_->Start();
    }
    ~TutorialLevel() {
        game_.scene().DestroyAllExceptPersistent();
        game_.scene().FlushDestroyed();
    }

    bool loaded() const { return loaded_; }
    Board& board() { return *board_; }
    UIHelp& help() { return *help_; }
    HeadlessRunner& runner() { return runner_; }
    Game& game() { return game_; }
    // The board waits for the player: settled, no popup, no routine firing.
    bool Settle(double seconds = 20.0) {
        return runner_.RunUntil([this] { return board_->state == GAME_STATE::WAITING_USER_SWAP && !board_->lockSwap; },
                                seconds);
    }
    HelpPopup* Shown() {
        GameObject* step = help_->current.Get();
        return step && step->activeInHierarchy() ? step->GetComponent<HelpPopup>() : nullptr;
    }
    // A drag from one cell onto its neighbour, as a finger makes it.
    void Swap(int from, int to) {
        const int columns = board_->Columns();
        const Vec3 a = board_->NodeLocalPosition(from / columns, from % columns);
        const Vec3 b = board_->NodeLocalPosition(to / columns, to % columns);
        const Vec3 half{(b.x - a.x) * 0.6f, (b.y - a.y) * 0.6f, 0};
        const Tick now = board_->Now();
        board_->QueueTouch({now + 1, TouchKind::Down, a});
        board_->QueueTouch({now + 2, TouchKind::Move, a + half});
        board_->QueueTouch({now + 3, TouchKind::Up, a + half});
        runner_.RunFor(0.2);
    }

private:
    HeadlessBackend backend_;
    Game game_{backend_};
    HeadlessRunner runner_{game_, true};
    Random random_;
    LevelLoader loader_;
    bool loaded_ = false;
    UIHelp* help_ = nullptr;
    std::unique_ptr<Board> board_;
};

// Follows the tutorial as a player who does what each step asks: the taught
// swap where a step shows one, the step's button where it has one.
struct Outcome {
    bool ended = false;
    bool won = false;  // a cascade won the level before the tutorial was over
    bool offScriptRefused = true;
    int swapsTaught = 0;
    std::string stuckAt;
    std::string pauseCoveredAt;  // the steps whose page took a press meant for pause
};

// A press on the pause button lands on it, whatever the step shows (the
// button itself may be dimmed for a moment while the board settles).
bool PauseReachable(TutorialLevel& play) {
    Scene& scene = play.game().scene();
    const GameObject* pause = scene.Find("Canvas/UITop/PauseButton");
    const GameObject* canvas = scene.Find(kCanvasName);
    if (!pause || !canvas) return false;
    const Vec3 at = pause->WorldPosition();
    return HitCanvas(*canvas, {at.x, at.y}).picture == pause;
}

Outcome Follow(TutorialLevel& play, bool tryOffScript) {
    Outcome outcome;
    for (int round = 0; round < 12; ++round) {
        if (!play.Settle()) {
            outcome.stuckAt = "the board never settled";
            return outcome;
        }
        if (!play.help().help) {
            outcome.ended = true;
            return outcome;
        }
        const int step = play.help().step;
        const auto taught = Board::TaughtSwap(play.board().Level().level, step);
        HelpPopup* shown = play.Shown();
        if (shown && !PauseReachable(play)) outcome.pauseCoveredAt += " " + std::to_string(step);
        if (taught && shown) {
            const int moves = play.board().moveLeft;
            if (tryOffScript) {
                // A swap elsewhere on the board is refused and costs nothing.
                const int other = (*taught)[0] >= play.board().Columns() ? (*taught)[0] - play.board().Columns() : (*taught)[0] + play.board().Columns();
                if (other != (*taught)[1]) {
                    play.Swap((*taught)[0], other);
                    play.Settle();
                    if (play.board().moveLeft != moves) outcome.offScriptRefused = false;
                }
            }
            play.Swap((*taught)[0], (*taught)[1]);
            play.Settle();
            // A lucky cascade may win the level outright: nothing left to teach.
            if (play.board().IsLevelCompleted()) {
                outcome.ended = true;
                outcome.won = true;
                ++outcome.swapsTaught;
                return outcome;
            }
            if (play.board().moveLeft != moves - 1) {
                outcome.stuckAt = "the taught swap of step " + std::to_string(step) + " was refused";
                return outcome;
            }
            ++outcome.swapsTaught;
        } else if (shown) {
            // A page with a next button goes on; a last page ends with its button.
            const int before = play.help().step;
            shown->NextButtonUp();
            if (play.help().step == before) shown->SkipButtonUp();
            play.runner().RunFor(0.3);
        } else {
            outcome.stuckAt = "no step on screen at step " + std::to_string(step);
            return outcome;
        }
    }
    outcome.stuckAt = "the tutorial went on for ever";
    return outcome;
}

TEST(Tutorial, EveryLevelWithTaughtSwapsCanBeFollowedToItsEndAndTheHintReturns) {
    std::string dropped;
    for (int level : {1, 2, 3, 4, 5, 6}) {
        for (std::uint64_t seed = 1; seed <= 100; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
            TutorialLevel play(level, seed);
            ASSERT_TRUE(play.loaded());
            const Outcome outcome = Follow(play, seed == 1);
            ASSERT_TRUE(outcome.ended) << outcome.stuckAt;
            EXPECT_TRUE(outcome.offScriptRefused);
            EXPECT_EQ(outcome.pauseCoveredAt, "") << "steps whose page covers the pause button";
            if (play.help().droppedSteps > 0) dropped += " " + std::to_string(level) + "/" + std::to_string(seed);
            else EXPECT_GE(outcome.swapsTaught, 1);
            // The hint check runs again once the tutorial is over.
            if (outcome.won) continue;
            play.runner().RunFor(8.0);
            EXPECT_FALSE(play.board().hintItems.empty());
        }
    }
    // The levels are laid out so that no seed deals pieces that spoil a
    // taught swap; the tutorial drops such a step rather than stall.
    EXPECT_EQ(dropped, "") << "levels/seeds whose tutorial dropped a step";
}

// Lost on the taught swap's move and continued with five more moves: the
// tutorial is over, so a swap off its script is taken.
TEST(Tutorial, KeepPlayingAfterALossEndsTheTutorial) {
    TutorialLevel play(1, 3);
    ASSERT_TRUE(play.loaded());
    play.board().moveLeft = 1;
    ASSERT_TRUE(play.Settle());
    ASSERT_NE(play.Shown(), nullptr);
    play.Shown()->NextButtonUp();
    play.runner().RunFor(0.3);
    play.Swap(5, 14);
    ASSERT_TRUE(play.runner().RunUntil([&] { return play.board().Lost(); }, 20.0));
    EXPECT_TRUE(play.help().help) << "the tutorial still runs when the level is lost";

    UILosePopup::Continue(play.game().scene());
    ASSERT_TRUE(play.Settle());
    EXPECT_FALSE(play.help().help);
    // Cells 0 and 9 (one under the other) hold different cookies and line
    // up nothing: the swap starts and slides back, no step refuses it.
    play.Swap(0, 9);
    EXPECT_TRUE(play.runner().RunUntil([&] { return play.board().lockSwap; }, 1.0)) << "the swap was refused";
}

// What a press at a point of the screen reaches while level 1's second page
// shows: the taught cells through the cover's hole, the pause button, and
// nothing else of the board.
TEST(Tutorial, TheCoverLetsAPressThroughOnlyToTheTaughtCellsAndThePauseButton) {
    TutorialLevel play(1, 3);
    ASSERT_TRUE(play.loaded());
    ASSERT_TRUE(play.Settle());
    play.Shown()->NextButtonUp();
    play.runner().RunFor(0.3);
    ASSERT_EQ(play.help().current->name(), "Level 1 Step 2");
    Scene& scene = play.game().scene();
    const GameObject& canvas = *scene.Find(kCanvasName);
    const auto canvasPoint = [&](int cell) {
        const Vec3 world = play.board().NodeLocalPosition(cell / 9, cell % 9);
        // The scene has no canvas scaler: the canvas is fitted half by width, half by height.
        return ScreenToCanvas(play.game().camera().WorldToScreen(world), play.game().backend().Screen(), 0.5f);
    };
    struct Case {
        int cell;
        bool reachesTheBoard;
    };
    for (const Case c : {Case{5, true}, Case{14, true}, Case{4, false}, Case{23, false}, Case{0, false}, Case{62, false}}) {
        SCOPED_TRACE("cell " + std::to_string(c.cell));
        EXPECT_EQ(HitCanvas(canvas, canvasPoint(c.cell)).picture == nullptr, c.reachesTheBoard);
    }
    const GameObject* pause = scene.Find("Canvas/UITop/PauseButton");
    ASSERT_NE(pause, nullptr);
    const Vec3 at = pause->WorldPosition();
    EXPECT_EQ(HitCanvas(canvas, {at.x, at.y}).button, pause->GetComponent<AnimatedButton>());
}

TEST(Tutorial, AReplayOfAWonLevelShowsNoHelp) {
    TutorialLevel play(1, 3, /*openedLevel=*/2);
    ASSERT_TRUE(play.loaded());
    ASSERT_TRUE(play.Settle());
    EXPECT_FALSE(play.help().help);
    EXPECT_EQ(play.Shown(), nullptr);
}

TEST(Tutorial, ALevelWithoutATutorialEndsItAtOnce) {
    TutorialLevel play(8, 3);
    ASSERT_TRUE(play.loaded());
    EXPECT_FALSE(play.help().help);
    ASSERT_TRUE(play.Settle());
    play.runner().RunFor(8.0);
    EXPECT_FALSE(play.board().hintItems.empty());
}

TEST(Tutorial, EveryStepObjectIsATemplateWithItsName) {
    HeadlessBackend backend;
    Game game{backend};
    RegisterLevelPopups(game.resources());
    GameObject* object = game.scene().CreateObject("Help", &FindOrCreateCanvas(game.scene()));
    UIHelp* help = object->AddComponent<UIHelp>(1, 1, /*onMap=*/true);
    for (const HelpStepSpec& spec : HelpSteps()) {
        SCOPED_TRACE(spec.accessor);
        help->ShowStep(spec.accessor, spec.step);
        ASSERT_NE(help->current.Get(), nullptr);
        EXPECT_EQ(help->current->name(), spec.objectName);
        EXPECT_EQ(help->current->parent(), object);
    }
    game.scene().DestroyAllExceptPersistent();
}

}  // namespace
}  // namespace crumb
