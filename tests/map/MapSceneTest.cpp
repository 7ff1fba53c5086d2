/*
 * Plays the whole map scene headlessly and checks what a player would see and what is saved. Each
 * test puts progress, settings or a chosen level in place first, because the map takes them up
 * when ShowMap builds it, then presses buttons and lets game time run. Objects are found by their
 * scene path, culled ones included, and popups are judged open or closed by whether their object
 * exists.
 */
#include "map/UILevel.h"
#include "tests/map/MapTesting.h"
#include "ui/ScrollView.h"

#include "engine/TextAssets.h"

#include <filesystem>
#include <fstream>

namespace crumb::testing {
namespace {

using MapSceneTest = MapTest;

// Looks among inactive objects too, since buttons off screen are switched off. The level must have
// a button on the map: the result is used unchecked.
UILevel& Button(Scene& scene, int level) {
    return *scene.FindIncludingInactive(MapTest::LevelButton(level))->GetComponent<UILevel>();
}

// Gives one letter a star, left to right as star1 to star3. It reads each star's own active flag,
// so the answer also holds for a button that is culled as a whole.
std::string StarPictures(Scene& scene, int level) {
    UILevel& button = Button(scene, level);
    std::string out;
    for (const Handle<Image>* star : {&button.star1, &button.star2, &button.star3}) {
        const Image* image = star->Get();
        if (!image->gameObject().activeSelf()) out += "-";
        else out += image->picture == button.starGoldSprite ? "G" : "g";
    }
    return out;
}

TEST_F(MapSceneTest, ButtonsShowTheOpenedLevelTheStarsAndTheLocks) {
    data->SaveLevelStatistics(1, 3000, 3);
    data->SaveLevelStatistics(2, 900, 1);
    data->SaveLevelStatistics(3, 0, 0);
    data->SaveOpendedLevel(4);
    ShowMap();
    struct Case {
        int level;
        MAP_LEVEL_STATUS status;
        const char* stars;  // G gold, g grey, - hidden
        bool number;
    };
    const Case cases[] = {
        {1, MAP_LEVEL_STATUS::OPENED, "GGG", true},
        {2, MAP_LEVEL_STATUS::OPENED, "Ggg", true},
        {3, MAP_LEVEL_STATUS::OPENED, "ggg", true},  // no stars stored: the template's stay
        {4, MAP_LEVEL_STATUS::CURRENT, "ggg", true},
        {5, MAP_LEVEL_STATUS::LOCKED, "---", false},
        {100, MAP_LEVEL_STATUS::LOCKED, "---", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Button(scene(), c.level).status, c.status);
        EXPECT_EQ(StarPictures(scene(), c.level), c.stars);
        EXPECT_EQ(Object(LevelButton(c.level) + "/Number")->activeSelf(), c.number);
    }
    // Stars won over stars possible on the opened levels: 3 + 1 + 0 of 4 levels times 3.
    EXPECT_EQ(TextOf("Canvas/TopBar/StarCounter/Value"), "4/12");
    EXPECT_EQ(TextOf("Canvas/TopBar/CoinCounter/Value"), std::to_string(data->GetPlayerCoin()));
    // The marker stands over the current level.
    const GameObject* person = Map().person.Get();
    EXPECT_EQ(person->transform().localPosition.x, Map().TargetPosition().x);
    EXPECT_GT(person->transform().localPosition.y, Map().TargetPosition().y);
}

TEST_F(MapSceneTest, ANewPlayerSeesLevelOneCurrentAndNoStars) {
    ShowMap();
    EXPECT_EQ(Button(scene(), 1).status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(TextOf("Canvas/TopBar/StarCounter/Value"), "0/3");
}

// The first view centres the level chosen earlier in the run, or the current
// level in a new run; any number, however large, lands on the map.
TEST_F(MapSceneTest, TheFirstViewCentresTheChosenOrTheCurrentLevelAndNeverLeavesTheMap) {
    data->SaveOpendedLevel(15);
    struct Case {
        int chosen;
        int shown;
    };
    // Zero and negative numbers count as no choice and fall back to the opened level 15; 999 is
    // brought down to the last level.
    for (const Case& c : {Case{0, 15}, Case{5, 5}, Case{999, 100}, Case{-3, 15}}) {
        SCOPED_TRACE(c.chosen);
        loader.level = c.chosen;
        // The map of the case before must be gone before the next is built, or the paths could
        // find its objects.
        scene().DestroyAll();
        runner.RunFor(0.05);
        ShowMap();
        const ScrollView& view = *Map().scroll.Get();
        const float y = Map().layout().LevelPosition(c.shown).y;
        EXPECT_TRUE(view.Shows(y, 100.0f)) << "content at " << view.ContentY();
        EXPECT_GE(view.ContentY(), view.motion().minimum());
        EXPECT_LE(view.ContentY(), view.motion().maximum());
        EXPECT_TRUE(Object(LevelButton(c.shown))->activeSelf()) << "on screen, so not culled";
    }
}

TEST_F(MapSceneTest, FarButtonsAreCulledAndComeBackWhenScrolledTo) {
    ShowMap();
    EXPECT_FALSE(Object(LevelButton(60))->activeSelf());
    // The content travels for a while, so culling is checked only after 1.2 seconds have run.
    Map().ScrollContent(Map().layout().LevelPosition(60).y);
    runner.RunFor(1.2);
    EXPECT_TRUE(Object(LevelButton(60))->activeSelf());
    EXPECT_FALSE(Object(LevelButton(1))->activeSelf());
    // Off screen the current level is one press away.
    ASSERT_TRUE(Object("Canvas/BottomBar/FoundTargetButton")->activeSelf());
    Press("Canvas/BottomBar/FoundTargetButton");
    runner.RunFor(1.2);
    EXPECT_TRUE(Map().scroll->Shows(Map().TargetPosition().y, 100.0f));
    EXPECT_FALSE(Object("Canvas/BottomBar/FoundTargetButton")->activeSelf());
}

// A level whose file does not load opens no popup at all, so the popup can
// never show the level loaded before it.
TEST_F(MapSceneTest, ALevelThatDoesNotLoadOpensNothingAndKeepsTheLevelBefore) {
    const std::filesystem::path root = dir.Path() / "assets";
    std::filesystem::create_directories(root / "Levels");
    std::filesystem::copy_file(AssetRoot() / "Levels" / "1.json", root / "Levels" / "1.json");
    // The JSON breaks off in the middle, so level 2 exists but cannot be parsed, while level 3 has
    // no file at all.
    std::ofstream(root / "Levels" / "2.json") << R"({"width": 9, "height":)";
    const std::filesystem::path before = AssetRoot();
    SetAssetRoot(root);
    data->SaveOpendedLevel(3);
    // Three levels count as shipped, which makes level 4 the first one past the end.
    ShowMap(3);

    Press(LevelButton(1));
    ASSERT_NE(Object("Canvas/LevelPopup(Clone)"), nullptr);
    EXPECT_EQ(TextOf("Canvas/LevelPopup(Clone)/Title"), "Level 1");
    Back();
    runner.RunFor(0.6);
    ASSERT_EQ(Object("Canvas/LevelPopup(Clone)"), nullptr);

    struct Case {
        int level;
        const char* told;
    };
    for (const Case& c : {Case{2, "Level 2 could not be loaded"}, Case{3, "Level 3 could not be loaded"}}) {
        Press(LevelButton(c.level));
        EXPECT_EQ(Object("Canvas/LevelPopup(Clone)"), nullptr) << c.level;
        EXPECT_EQ(Toast(), c.told);
        // Level 1 was loaded by the press further up; a failed load must leave it in place.
        EXPECT_EQ(loader.level, 1) << "the loader keeps the level it had";
    }
    // The asset root is not part of the fixture, so the test puts the real one back itself.
    SetAssetRoot(before);
    // Past the shipped levels the map says so before trying.
    EXPECT_FALSE(Map().OpenLevel(4));
    EXPECT_EQ(Toast(), "Level 4 is coming soon!");
}

TEST_F(MapSceneTest, BackClosesTheTopmostPopupFirstAndOnlyTheBareMapQuits) {
    ShowMap();
    Press(LevelButton(1));
    Press("Canvas/LevelPopup(Clone)/BeginBooster1");  // locked on level 1: nothing opens
    // Opens the shop over the level popup, so two popups are stacked for the back key to close one
    // at a time.
    Map().CoinButtonClick();
    runner.RunFor(0.5);
    ASSERT_NE(Object("Canvas/ShopPopupMap(Clone)"), nullptr);
    ASSERT_NE(Object("Canvas/LevelPopup(Clone)"), nullptr);

    Back();
    runner.RunFor(0.6);
    EXPECT_EQ(Object("Canvas/ShopPopupMap(Clone)"), nullptr);
    EXPECT_NE(Object("Canvas/LevelPopup(Clone)"), nullptr);
    EXPECT_FALSE(quit);
    Back();
    runner.RunFor(0.6);
    EXPECT_EQ(Object("Canvas/LevelPopup(Clone)"), nullptr);
    EXPECT_FALSE(quit);
    Back();
    // The flag is set by the quit callback that ShowMap hands to the scene.
    EXPECT_TRUE(quit);
}

TEST_F(MapSceneTest, TheLevelPopupOfTheLastScreensChoiceOpensByItselfOnce) {
    data->SaveOpendedLevel(2);
    configure.autoPopup = 2;
    ShowMap();
    EXPECT_EQ(Object("Canvas/LevelPopup(Clone)"), nullptr) << "after half a second";
    // ShowMap has run only 0.1 seconds, too early for the popup; this brings the total to 0.7,
    // past the half second.
    runner.RunFor(0.6);
    ASSERT_NE(Object("Canvas/LevelPopup(Clone)"), nullptr);
    EXPECT_EQ(TextOf("Canvas/LevelPopup(Clone)/Title"), "Level 2");
    // The request is cleared once used, so a map built later does not open the popup again.
    EXPECT_EQ(configure.autoPopup, 0);
}

TEST_F(MapSceneTest, TheLoginBonusIsPaidOnceOnTheFirstMapAfterALogin) {
    data->setFacebookID("100000000000001");
    const int coins = data->GetPlayerCoin();
    ShowMap();
    EXPECT_EQ(data->GetPlayerCoin(), coins + configure.FBLoginCoin);
    EXPECT_TRUE(store.HasKey("first_time_fb_login"));
    scene().DestroyAll();
    runner.RunFor(0.05);
    // The player is still logged in and the preference key is still stored when the second map is
    // built, and the coins must not rise again.
    ShowMap();
    EXPECT_EQ(data->GetPlayerCoin(), coins + configure.FBLoginCoin);
}

}  // namespace
}  // namespace crumb::testing
