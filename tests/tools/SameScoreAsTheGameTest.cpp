#include "app/PlayScene.h"
#include "board/Board.h"
#include "board/GameBoardSettings.h"
#include "engine/Game.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TextAssets.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "model/Services.h"
#include "model/Settings.h"
#include "screen/BoardCatalogue.h"
#include "screen/UILayouts.h"
#include "tools/play/BoardSession.h"
#include "tools/play/Bot.h"
#include "tests/tools/ShippedLevel.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace crumb {
namespace {

std::filesystem::path ShippedAssets() { return std::filesystem::path(CRUMB_SOURCE_DIR) / "assets"; }

// The play scene as the game builds it, headless, with the game's Configure
// made from the shipped settings file and the game's generator seeded.
class GamePlay {
public:
    GamePlay(int level, std::uint64_t seed) : configure_(GameSettings()) {
        previous_ = std::exchange(Configure::instance, &configure_);
        GameRandom() = Random(seed);
        game_ = std::make_unique<Game>(backend_);
        game_->SetDrawing(false);
        runner_ = std::make_unique<HeadlessRunner>(*game_, true);
        RegisterBoardCatalogue(game_->resources(), game_->effects());
        RegisterLevelPopups(game_->resources());
        loader_.level = level;
        game_->scenes().Register(kPlaySceneName, [this](Scene& scene) { BuildPlayScene(scene, loader_, {}, Services{}); });
        game_->scenes().LoadScene(kPlaySceneName);
        runner_->Step();
    }
    ~GamePlay() {
        game_->scene().DestroyAllExceptPersistent();
        runner_.reset();
        game_.reset();
        Configure::instance = previous_;
    }
    Board& board() { return *FindPlayBoard(game_->scene()); }

    // Waits for the board to take a swap, then makes it with the finger.
    void Swap(const SwapOption& s) {
        ASSERT_TRUE(runner_->RunUntil([&] { return board().Idle(); }, 600.0));
        Touch(TouchKind::Down, s.row, s.column);
        Touch(TouchKind::Move, s.row + s.dRow, s.column + s.dColumn);
        Touch(TouchKind::Up, s.row + s.dRow, s.column + s.dColumn);
    }
    void Settle() { runner_->RunUntil([&] { return board().Idle() || board().moveLeft == 0; }, 600.0); }

private:
    void Touch(TouchKind kind, int row, int column) {
        board().QueueTouch({board().Now(), kind, board().NodeLocalPosition(row, column)});
        runner_->Step();
    }

    Configure configure_;
    Configure* previous_ = nullptr;
    HeadlessBackend backend_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessRunner> runner_;
    LevelLoader loader_;
};

// The tools score a level as the game does: the bot's game replayed swap by
// swap in the game's own play scene ends on the same score, and both use the
// shipped per-piece scores rather than the board's built-in ones.
TEST(SameScoreAsTheGame, TheBotsGameReplayedInThePlaySceneScoresTheSame) {
    SetAssetRoot(ShippedAssets());
    const Settings& file = GameSettings();
    ASSERT_TRUE(file.Loaded());
    BoardSession session;
    EXPECT_EQ(session.Settings().scoreItem, file.GetInt("configure", "scoreItem", 0));
    EXPECT_EQ(session.Settings().finishedScoreItem, file.GetInt("configure", "finishedScoreItem", 0));
    EXPECT_EQ(session.Settings().encouragingPopup, file.GetInt("configure", "encouragingPopup", 0));

    // Levels past the tutorial: its steps allow only the taught swaps, which
    // the bot does not follow.
    for (const int number : {8, 10, 19}) {
        SCOPED_TRACE("level " + std::to_string(number));
        constexpr std::uint64_t kSeed = 5;
        // A few moves of the bot's game, stopped before the level ends so the
        // end-of-level bonus (timed by its popups) stays out of the comparison.
        const GameResult bot = PlayGame(ShippedLevel(number), kSeed, BotPolicy::Greedy);
        ASSERT_GE(bot.swaps.size(), 4u);
        session.Start(ShippedLevel(number), kSeed);
        GamePlay game(number, kSeed);
        EXPECT_EQ(game.board().Settings().scoreItem, session.Settings().scoreItem);
        for (std::size_t k = 0; k < 4; ++k) {
            const SwapOption& s = bot.swaps[k].swap;
            ASSERT_EQ(session.RunUntilIdle(600.0), RunOutcome::Idle);
            session.Swap(s.row, s.column, s.row + s.dRow, s.column + s.dColumn);
            game.Swap(s);
        }
        session.RunUntilIdle(600.0);
        game.Settle();
        EXPECT_GT(session.Score(), 0);
        EXPECT_EQ(game.board().score, session.Score());
        EXPECT_EQ(game.board().moveLeft, session.MovesLeft());
    }
}

}  // namespace
}  // namespace crumb
