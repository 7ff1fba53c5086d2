#include "tests/app/HeadlessGame.h"

#include "ads/HouseAdNetwork.h"
#include "app/ServicesTable.h"
#include "engine/TextAssets.h"
#include "model/MissionKinds.h"
#include "progress/GameData.h"
#include "ui/AnimatedButton.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace crumb {
namespace {

// Level 1 with one move, whose goal its tutorial swap meets: one swap wins.
std::string OneMoveLevel() {
    std::ifstream in(AssetRoot() / "Levels" / "1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    level["properties"]["moves"] = 1;
    level["properties"]["target_1"] = "2,3,5";
    return level.dump();
}

using ServicesTableTest = testing::HeadlessGameTest;

TEST_F(ServicesTableTest, AWonLevelReachesTheProgressTheScoreServerAndTheMissionsOnce) {
    GameRun run(backend, {OneMoveLevel(), "one move"}, std::nullopt, std::nullopt, /*online=*/false);
    ServicesTable& table = run.table();
    table.login().userId = "player-7";
    Game& game = run.game();
    const int openedBefore = GameData::instance->GetOpendedLevel();
    const int coinsBefore = GameData::instance->GetPlayerCoin();
    run.Start({kPlaySceneName, 1, OneMoveLevel(), "one move"});
    HeadlessRunner runner(game, true);
    ASSERT_TRUE(RunUntilIdle(game, runner));
    Board& board = *PlayBoardOf(game);

    ASSERT_TRUE(PressTutorialNext(game, runner));  // a new player: level 1 shows its tutorial
    Swap(game, runner, 0, 5, 1, 5);
    ASSERT_TRUE(runner.RunUntil([&] { return game.scene().Find("WinPopup(Clone)") != nullptr; }, 60.0));
    runner.RunFor(10.0);  // the win popup's stars and buttons: nothing more is reported

    ASSERT_EQ(table.missions().results.size(), 1u);
    const LevelResult& result = table.missions().results.front();
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.level, 1);
    EXPECT_EQ(result.score, board.score);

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

// Going to the background reaches the ads through the table, as everything
// else does: an ad on screen holds still until the game comes back.
TEST_F(ServicesTableTest, TheBackgroundReachesTheAdsOfTheTable) {
    GameRun run(backend, {}, std::nullopt, std::nullopt, /*online=*/false);
    GameObject* object = run.game().scene().Find(HouseAdNetwork::kObjectName);
    ASSERT_NE(object, nullptr);
    const HouseAdNetwork& network = *object->GetComponent<HouseAdNetwork>();
    for (const bool background : {true, false, true}) {
        run.SetBackground(background);
        EXPECT_EQ(network.paused(), background);
    }
}

}  // namespace
}  // namespace crumb
