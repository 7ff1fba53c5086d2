/*
 * Drives the level popup on the map and the popups it opens: booster packages, the shop and the
 * life refill. A test saves its starting state, shows the map, presses objects found by their path
 * and lets the runner advance so that popups can open or close. The results are read from the
 * scene, the shared settings and the saved data. Write failures are switched on for single
 * purchases to check that coins and goods change together or not at all.
 */
#include "map/BoosterShop.h"
#include "map/UIBoosterPopup.h"
#include "map/MapWidgets.h"
#include "map/UILevelPopup.h"
#include "tests/map/MapTesting.h"
#include "ui/PopupOpener.h"
#include "ui/TextWrap.h"
#include "ui/TopPopup.h"
#include "ui/Transition.h"

namespace crumb::testing {
namespace {

class LevelPopupTest : public MapTest {
protected:
    // Raises the saved level if needed but does not lower it, and does so before the map is shown,
    // since the map is built on that progress. A failed ASSERT here leaves this helper, not the
    // calling test.
    void OpenLevelPopup(int level) {
        data->SaveOpendedLevel(std::max(level, data->GetOpendedLevel()));
        ShowMap();
        ASSERT_TRUE(Map().OpenLevel(level));
        runner.RunFor(0.4);
    }
    UILevelPopup& Popup() { return *Object("Canvas/LevelPopup(Clone)")->GetComponent<UILevelPopup>(); }
    // The root path of a slot; the tests append parts such as "/Badge" or "/Tick".
    std::string Slot(int slot) { return "Canvas/LevelPopup(Clone)/BeginBooster" + std::to_string(slot); }
    // A missing object counts as not shown, just like a hidden one or one under a hidden parent.
    bool Shown(const std::string& path) { return Object(path) && Object(path)->activeInHierarchy(); }
    // Null when no popup of that name is open, so a test can assert on it before using it.
    UIBoosterPopup* BoosterPopup(const char* name) {
        GameObject* popup = Object(std::string("Canvas/") + name);
        return popup ? popup->GetComponent<UIBoosterPopup>() : nullptr;
    }
};

// Level 12 lies between the slots' opening levels: past 10 for the first, short of 20 and 23 for
// the others, so one popup shows both states.
TEST_F(LevelPopupTest, ShowsTheLevelItsStarsCakeAndTargetAndLocksBoostersUntilTheirLevel) {
    // Two stars are saved before the popup opens, so the second star must show and the third must
    // not.
    data->SaveLevelStatistics(12, 5000, 2);
    OpenLevelPopup(12);
    EXPECT_EQ(TextOf("Canvas/LevelPopup(Clone)/Title"), "Level 12");
    EXPECT_TRUE(Shown("Canvas/LevelPopup(Clone)/Star2"));
    EXPECT_FALSE(Shown("Canvas/LevelPopup(Clone)/Star3"));
    EXPECT_EQ(TextOf("Canvas/LevelPopup(Clone)/Target"), WrapWords(loader.targetText, 30));
    EXPECT_EQ(Object("Canvas/LevelPopup(Clone)/Cake")->GetComponent<Image>()->picture,
              UILevelPopup::CakePath(loader.cake));
    // Five moves open at level 10; the rainbow (20) and the bomb (23) not yet.
    EXPECT_TRUE(Shown(Slot(1) + "/Booster"));
    EXPECT_FALSE(Shown(Slot(1) + "/Locked"));
    for (int slot : {2, 3}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(Shown(Slot(slot) + "/Locked"));
        EXPECT_FALSE(Shown(Slot(slot) + "/Booster"));
        EXPECT_FALSE(Shown(Slot(slot) + "/Badge"));
    }
    EXPECT_EQ(TextOf("Canvas/LevelPopup(Clone)/LockedText2"), "Require\nLevel 20");
    EXPECT_EQ(TextOf("Canvas/LevelPopup(Clone)/LockedText3"), "Require\nLevel 23");

    Press(Slot(2));
    EXPECT_FALSE(configure.beginRainbow) << "a locked slot selects nothing";
    EXPECT_EQ(Object("Canvas/BeginBooster2Popup(Clone)"), nullptr);
    EXPECT_EQ(Toast(), "This booster opens at level 20");
}

// Opened at level 20, the first at which the rainbow slot is unlocked, so its empty stock and not
// its lock decides what a press does.
TEST_F(LevelPopupTest, ABoosterInStockTogglesWithoutSpendingAndAnEmptyOneOffersItsPackages) {
    data->SaveBooster(BOOSTER_TYPE::BEGIN_FIVE_MOVES, 2);
    data->SaveBooster(BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, 0);
    OpenLevelPopup(20);
    EXPECT_EQ(TextOf(Slot(1) + "/Badge/Number"), "2");
    EXPECT_TRUE(Shown(Slot(2) + "/Add"));

    Press(Slot(1));
    EXPECT_TRUE(configure.beginFiveMoves);
    EXPECT_TRUE(Shown(Slot(1) + "/Tick"));
    Press(Slot(1));
    EXPECT_FALSE(configure.beginFiveMoves);
    EXPECT_FALSE(Shown(Slot(1) + "/Tick"));
    // Selecting and deselecting changes a flag for the coming start; the stock of 2 is not touched
    // by it.
    EXPECT_EQ(data->GetBeginFiveMoves(), 2);

    Press(Slot(2));
    UIBoosterPopup* popup = BoosterPopup("BeginBooster2Popup(Clone)");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(TextOf("Canvas/BeginBooster2Popup(Clone)/Package1/Cost"), std::to_string(configure.beginRainbowCost1));
    EXPECT_EQ(TextOf("Canvas/BeginBooster2Popup(Clone)/Package2/Cost"), std::to_string(configure.beginRainbowCost2));

    // Buying from here selects the booster for this start and closes.
    data->SavePlayerCoin(500);
    popup->BuyButtonClick(1);
    runner.RunFor(0.6);
    // The stock began at 0, so it now equals the whole package: the booster is selected but not
    // yet used up.
    EXPECT_EQ(data->GetBeginRainbow(), configure.package1Amount);
    EXPECT_EQ(data->GetPlayerCoin(), 500 - configure.beginRainbowCost1);
    EXPECT_TRUE(configure.beginRainbow);
    EXPECT_TRUE(Shown(Slot(2) + "/Tick"));
    EXPECT_FALSE(Shown(Slot(2) + "/Add"));
    EXPECT_EQ(Object("Canvas/BeginBooster2Popup(Clone)"), nullptr);
    EXPECT_EQ(TextOf("Canvas/TopBar/CoinCounter/Value"), std::to_string(500 - configure.beginRainbowCost1));
}

// A purchase adds its package to the stock, pays once however fast the
// button is pressed, and changes nothing when the coins are short or the
// save fails.
TEST_F(LevelPopupTest, APurchaseAddsItsPackageInOneCheckedSave) {
    struct Case {
        const char* name;
        int coins;
        int stock;
        int package;
        bool failSave;
        int presses;
        int stockAfter;   // -1: unchanged
        bool pays;
        // An empty text means that no popup is left open.
        const char* top;  // the popup on top afterwards
    };
    const Case cases[] = {
        {"package 1 adds to the stock", 1000, 2, 1, false, 1, 2 + 3, true, ""},
        {"package 2", 1000, 0, 2, false, 1, 10, true, ""},
        {"a second press within a second buys nothing", 1000, 0, 1, false, 2, 3, true, ""},
        {"too few coins open the shop", 40, 1, 1, false, 1, -1, false, "ShopPopupMap(Clone)"},
        {"a failed save pays nothing and gives nothing", 1000, 1, 1, true, 1, -1, false, "SingleBoosterPopup(Clone)"},
    };
    // The table writes the amounts out, as in 2 + 3 and 10, so a change to the settings stops the
    // test here instead of failing in the rows.
    ASSERT_EQ(configure.package1Amount, 3);
    ASSERT_EQ(configure.package2Amount, 10);
    ShowMap();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Coins and stock are saved anew for each row, since the same data lives on through the
        // loop.
        data->SavePlayerCoin(c.coins);
        data->SaveBooster(BOOSTER_TYPE::SINGLE_BREAKER, c.stock);
        ObjectHandle opened = OpenPopup(scene(), "Prefabs/MapScene/SingleBoosterPopup");
        runner.RunFor(0.4);
        UIBoosterPopup* popup = opened->GetComponent<UIBoosterPopup>();
        *failWrites = c.failSave;
        for (int n = 0; n < c.presses; ++n) {
            popup->BuyButtonClick(c.package);
            // Two presses come 0.3 seconds apart, inside the second in which a repeat buys
            // nothing.
            runner.RunFor(0.3);
        }
        *failWrites = false;
        EXPECT_EQ(data->GetSingleBreaker(), c.stockAfter < 0 ? c.stock : c.stockAfter);
        // A price of 0 for the rows that do not pay lets one comparison cover both outcomes.
        const int price = c.pays ? PackagePrice(configure, BOOSTER_TYPE::SINGLE_BREAKER, c.package) : 0;
        EXPECT_EQ(data->GetPlayerCoin(), c.coins - price);
        // What the file holds is what memory holds.
        GameData reread(dir.Path(), GameSettings());
        // A second GameData reads the same folder afresh, so a change made in memory but not
        // written, or the reverse, would show.
        EXPECT_EQ(reread.GetSingleBreaker(), data->GetSingleBreaker());
        EXPECT_EQ(reread.GetPlayerCoin(), data->GetPlayerCoin());
        const GameObject* top = TopPopup(scene());
        EXPECT_EQ(top ? top->name() : "", c.top);
        if (c.failSave) {
            EXPECT_EQ(Toast(), "The purchase could not be saved; nothing was paid");
        }
        while (CloseTopPopup(scene())) runner.RunFor(0.6);
        // Waits out the second in which a repeated press buys nothing, before the next row begins.
        runner.RunFor(1.0);
    }
}

TEST_F(LevelPopupTest, PlayNeedsALifeAndOpensTheLifePopupWithout) {
    OpenLevelPopup(1);
    configure.life = 0;
    configure.timer = 600;
    Press("Canvas/LevelPopup(Clone)/PlayButton");
    runner.RunFor(0.4);
    // The fade has its own canvas, so its absence shows that play was refused.
    EXPECT_EQ(Object(Transition::kCanvasName), nullptr) << "no fade into the level";
    EXPECT_NE(Object("Canvas/LifePopup(Clone)"), nullptr);
    EXPECT_EQ(Toast(), "No lives left! Wait for one or refill");

    // The refill is bought with coins, but only coins that were saved as
    // spent buy it; then play fades into the level.
    data->SavePlayerCoin(1000);
    *failWrites = true;
    Press("Canvas/LifePopup(Clone)/RefillButton");
    *failWrites = false;
    // With the write failing, neither side of the trade may happen: no lives and no coins lost.
    EXPECT_EQ(configure.life, 0);
    EXPECT_EQ(data->GetPlayerCoin(), 1000);
    Press("Canvas/LifePopup(Clone)/RefillButton");
    EXPECT_EQ(configure.life, configure.maxLife);
    // The lives were at 0, so the refill costs the price of one life times the maximum.
    EXPECT_EQ(data->GetPlayerCoin(), 1000 - configure.recoveryCostPerLife * configure.maxLife);
    EXPECT_EQ(TextOf("Canvas/LifePopup(Clone)/Countdown"), "Your lives are full!");
    // The level popup stayed open underneath, so its play button can be pressed again once this
    // one has closed.
    ClosePopup(scene(), "LifePopup(Clone)");
    runner.RunFor(0.6);
    Press("Canvas/LevelPopup(Clone)/PlayButton");
    EXPECT_NE(Object(Transition::kCanvasName), nullptr) << "the fade into the level";
}

}  // namespace
}  // namespace crumb::testing
