#include "app/GameRun.h"
#include "app/ServicesTable.h"
#include "board/Board.h"
#include "engine/DataDirectory.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/TextAssets.h"
#include "engine/WallClock.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "model/Configure.h"
#include "model/MissionKinds.h"
#include "model/Settings.h"
#include "progress/GameData.h"
#include "tests/progress/ProgressTesting.h"
#include "ui/AnimatedButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <utility>

namespace crumb {
namespace {

using testing::TempDir;

// Level 1 with one move, whose goal its tutorial swap meets: one swap wins.
std::string OneMoveLevel() {
    std::ifstream in(AssetRoot() / "Levels" / "1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level["properties"]["moves"] = 1;
    level["properties"]["target_1"] = "2,3,5";
    return level.dump();
}

// The game as main() wires it, headless: a fresh data directory and
// preferences, the shipped settings, a fake wall clock.
class ServicesTableTest : public ::testing::Test {
protected:
    TempDir dir;
    FakeWallClock clock{FakeWallClock::FromUtc(2026, 12, 23, 10, 0, 0)};
    ScopedWallClock scopedClock{clock};
    Preferences store{dir.Path() / "prefs.json"};
    Preferences* previousStore = SetGamePreferences(&store);
    Configure configure{GameSettings()};
    Configure* previousConfigure = std::exchange(Configure::instance, &configure);
    HeadlessBackend backend{dir.Path().string()};

    ServicesTableTest() { DataDirectory::Set(dir.Path()); }
    ~ServicesTableTest() override {
        Configure::instance = previousConfigure;
        SetGamePreferences(previousStore);
    }

    static Board* PlayBoardOf(Game& game) {
        GameObject* object = game.scene().Find("Board");
        return object ? object->GetComponent<PlayBoard>() ? &object->GetComponent<PlayBoard>()->board() : nullptr
                      : nullptr;
    }

    // Down on one cell, a drag onto its neighbour and up, in screen pixels.
    static void Swap(Game& game, HeadlessRunner& runner, Board& board, int row, int column, int toRow, int toColumn) {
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

TEST_F(ServicesTableTest, AWonLevelReachesTheProgressTheScoreServerAndTheMissionsOnce) {
    GameRun run(backend, {OneMoveLevel(), "one move"}, std::nullopt, std::nullopt);
    ServicesTable& table = run.table();
    table.login().userId = "player-7";
    Game& game = run.game();
    const int openedBefore = GameData::instance->GetOpendedLevel();
    const int coinsBefore = GameData::instance->GetPlayerCoin();
    run.Start({kPlaySceneName, 1, OneMoveLevel(), "one move"});
    HeadlessRunner runner(game, true);
    ASSERT_TRUE(runner.RunUntil([&] { return PlayBoardOf(game) && PlayBoardOf(game)->Idle(); }, 30.0));
    Board& board = *PlayBoardOf(game);

    Swap(game, runner, board, 0, 5, 1, 5);
    ASSERT_TRUE(runner.RunUntil([&] { return game.scene().Find("WinPopup(Clone)") != nullptr; }, 60.0));
    runner.RunFor(10.0);  // the win popup's stars and buttons: nothing more is reported

    ASSERT_EQ(table.missions().results.size(), 1u);
    const LevelResult& result = table.missions().results.front();
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.level, 1);
    EXPECT_EQ(result.score, board.score);
    EXPECT_GE(result.star, 1) << "the bonus of a won level reaches a star here";

    // Saved once: the best result, the next level, the star coins.
    const GameData& data = *GameData::instance;
    EXPECT_EQ(data.GetLevelScore(1), result.score);
    EXPECT_EQ(data.GetLevelStar(1), result.star);
    EXPECT_EQ(data.GetOpendedLevel(), openedBefore + 1);
    EXPECT_EQ(data.GetPlayerCoin() - coinsBefore, result.bonusCoins);

    ASSERT_EQ(table.scoreServer().posts.size(), 1u);
    const StandInScoreServer::Post& post = table.scoreServer().posts.front();
    EXPECT_EQ(post.fbID, "player-7");
    EXPECT_EQ(post.level, 1);
    EXPECT_EQ(post.score, result.score);
    EXPECT_EQ(post.star, result.star);
    ASSERT_EQ(table.gameServices().reports.size(), 1u);
    EXPECT_EQ(table.gameServices().reports.front().value, openedBefore);

    // Sharing is not available here: the share button asks, is told so, and
    // no shared-win mission is counted.
    GameObject* share = game.scene().Find("ShareButton");
    ASSERT_NE(share, nullptr);
    share->GetComponent<AnimatedButton>()->Press();
    runner.RunFor(1.0);
    EXPECT_EQ(table.share().links.size(), 1u);
    for (const StandInMissions::Asked& asked : table.missions().asked)
        EXPECT_NE(asked.type, static_cast<int>(MISSION_TYPE::FACEBOOK));
}

}  // namespace
}  // namespace crumb
