// The booster bar's purchase popup during play, in the game as main() wires
// it: an empty booster offers its packages, a purchase adds them to the
// stock, makes the booster ready for its touch and gives the turn back; a
// closed popup gives the turn back too.
#include "board/Booster.h"
#include "map/UIBoosterPopup.h"
#include "progress/GameData.h"
#include "screen/UIBoosterBar.h"
#include "tests/app/HeadlessGame.h"
#include "ui/AnimatedButton.h"

namespace crumb::testing {
namespace {

using InLevelPurchaseTest = HeadlessGameTest;

TEST_F(InLevelPurchaseTest, AnEmptyBoosterSellsItsPackageAndIsReadyForItsTouch) {
    GameRun run(backend, {}, std::nullopt, std::nullopt);
    HeadlessRunner runner(run.game(), true);
    GameData& data = *GameData::instance;
    data.SaveBooster(BOOSTER_TYPE::SINGLE_BREAKER, 0);
    data.SavePlayerCoin(500);
    run.Start({kPlaySceneName, 7, std::nullopt, {}});
    ASSERT_TRUE(RunUntilIdle(run.game(), runner));
    Scene& scene = run.game().scene();
    Board& board = *PlayBoardOf(run.game());

    auto press = [&](const std::string& path) {
        GameObject* button = scene.Find(path);
        ASSERT_NE(button, nullptr) << path;
        button->GetComponent<AnimatedButton>()->OnPointerDown({});
        runner.RunFor(0.5);
    };
    press("Canvas/BoosterBar/SingleBooster");
    GameObject* popup = scene.Find("Canvas/SingleBoosterPopup(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);

    // Closing hands the turn back and buys nothing.
    press("Canvas/SingleBoosterPopup(Clone)/CloseButton");
    runner.RunFor(0.6);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(scene.Find("Canvas/SingleBoosterPopup(Clone)"), nullptr);
    EXPECT_EQ(data.GetSingleBreaker(), 0);

    press("Canvas/BoosterBar/SingleBooster");
    press("Canvas/SingleBoosterPopup(Clone)/Package1");
    runner.RunFor(0.6);
    EXPECT_EQ(data.GetSingleBreaker(), configure.package1Amount);
    EXPECT_EQ(data.GetPlayerCoin(), 500 - configure.singleBreakerCost1);
    EXPECT_EQ(scene.Find("Canvas/SingleBoosterPopup(Clone)"), nullptr);
    EXPECT_EQ(board.state, GAME_STATE::WAITING_USER_SWAP);
    EXPECT_EQ(board.booster, BOOSTER_TYPE::SINGLE_BREAKER) << "ready for the touch it was bought for";
    const UIBoosterBar* bar = scene.Find("Board")->GetComponent<UIBoosterBar>();
    EXPECT_EQ(bar->AmountText(BOOSTER_TYPE::SINGLE_BREAKER)->text, std::to_string(configure.package1Amount));
}

}  // namespace
}  // namespace crumb::testing
