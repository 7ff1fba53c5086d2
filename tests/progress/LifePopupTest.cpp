/*
 * Presses the refill button of a popup and checks what happens to coins, lives, sound and shop.
 * The fixture puts a real life bar, audio manager and save data around the popup and counts the
 * two calls it makes back to the map. A test first sets the coins, then presses and reads the
 * state that popup, bar and preference store share.
 */
#include "progress/LifePopup.h"

#include "engine/AudioRecorder.h"
#include "model/Settings.h"
#include "progress/AudioManager.h"
#include "progress/GameData.h"
#include "progress/PreferenceKeys.h"
#include "tests/progress/LivesTesting.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

class LifePopupTest : public testing::LivesFixture {
protected:
    LifePopupTest() : data(dataDir.Path(), Settings(), testing::CallsWithoutSync()) {
        SeedSoundSwitches(*store);
        scene.CreateObject("AudioManager")->AddComponent<AudioManager>(recorder);
        Stored(1, 600, Now());
        OpenMap().Frame(0.0f);

        GameObject* popupObject = scene.CreateObject("LifePopup(Clone)");
        button = scene.CreateObject("RecoveryButton", popupObject);
        popup = popupObject->AddComponent<LifePopup>(
            LifePopup::MapCalls{[this] { ++coinRefreshes; }, [this] { ++shopsOpened; }}, &data);
        popup->cost = 90;
        popup->recoveryButton = button;
    }
    // The popup was handed a pointer to `data`, and the members of this class die before the scene
    // in the base. The scene is therefore emptied here, while `data` still exists.
    ~LifePopupTest() override { scene.DestroyAllExceptPersistent(); scene.FlushDestroyed(); }

    testing::TempDir dataDir;
    GameData data;
    AudioRecorder recorder;
    LifePopup* popup = nullptr;
    GameObject* button = nullptr;
    int coinRefreshes = 0;
    int shopsOpened = 0;
};

TEST_F(LifePopupTest, RefillTakesTheCoinsAndFillsTheLivesForGood) {
    data.SavePlayerCoin(100);

    popup->RecoveryButtonClick();

    EXPECT_EQ(data.GetPlayerCoin(), 10);
    EXPECT_EQ(configure.life, 5);
    EXPECT_EQ(bar->lifeText, "5");
    EXPECT_EQ(popup->lifeRemain, "Life: 5/5");
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(recorder.ClipsPlayed(), std::vector<std::string>{"coinPay"});
    EXPECT_EQ(coinRefreshes, 1);
    EXPECT_EQ(shopsOpened, 0);
    // A second store read from the same file shows that the refill reached the disk and not only
    // the memory.
    Preferences reread(dir / "prefs.json");
    EXPECT_EQ(reread.GetInt("string_life", -1), 5);
}

TEST_F(LifePopupTest, TooFewCoinsOpensTheShopAndChangesNothing) {
    // One coin short of the cost of 90.
    data.SavePlayerCoin(89);

    popup->RecoveryButtonClick();
    EXPECT_EQ(shopsOpened, 1);

    // With the shop already open, a second press opens no second one.
    scene.CreateObject(LifePopup::kShopPopupName);
    popup->RecoveryButtonClick();
    EXPECT_EQ(shopsOpened, 1);

    EXPECT_EQ(data.GetPlayerCoin(), 89);
    EXPECT_EQ(configure.life, 1);
    EXPECT_TRUE(button->activeSelf());
    EXPECT_TRUE(recorder.ClipsPlayed().empty());
    EXPECT_EQ(coinRefreshes, 0);
}

}  // namespace
}  // namespace crumb
