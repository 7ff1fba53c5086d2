// The popups the board opens while a level plays, the pause button and what
// leaving a level costs.
#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "level/LevelLoader.h"
#include "screen/UIBoard.h"
#include "screen/UIBoardPopups.h"
#include "screen/UIEndGameBearPopup.h"
#include "screen/UIHud.h"
#include "screen/UILayouts.h"
#include "screen/UILosePopup.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace crumb {
namespace {

const std::string kFolder = UIPopups::kFolder;

// The targets fill the loader's slots from the first on; an empty fileText asks for a made
// sentence.
struct GoalCase {
    const char* why;
    const char* fileText;
    std::vector<UITargetSlot> targets;
    const char* sentence;
};

TEST(GoalSentence, TheFilesTextOrOneMadeFromTheTargets) {
    // Between them the cases cover the file's text winning over a target, singular and plural
    // names, the comma and "and" of a longer list, and the fallback when there is nothing to
    // collect.
    const GoalCase cases[] = {
        {"the file's own text wins", "Free the bears", {{TARGET_TYPE::WAFFLE, 12, 0}}, "Free the bears"},
        {"one target", "", {{TARGET_TYPE::COOKIE, 12, 5}}, "Collect 12 red cookies in 20 moves"},
        {"one of a kind", "", {{TARGET_TYPE::RAINBOW, 1, 0}}, "Make 1 rainbow in 20 moves"},
        {"three targets",
         "",
         {{TARGET_TYPE::WAFFLE, 30, 0}, {TARGET_TYPE::CAGE, 4, 0}, {TARGET_TYPE::GINGERBREAD, 2, 0}},
         "Break 30 waffles, open 4 cages and catch 2 gingerbread men in 20 moves"},
        {"no target at all", "", {}, "Make matches before the moves run out!"},
    };
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.why);
        LevelLoader level;
        level.moves = 20;
        level.targetText = c.fileText;
        // The loader keeps its targets in separate fields, so these arrays of pointers let the
        // loop fill them by index. There are four slots, so a case may list at most four targets.
        TARGET_TYPE* types[] = {&level.target1Type, &level.target2Type, &level.target3Type, &level.target4Type};
        int* amounts[] = {&level.target1Amount, &level.target2Amount, &level.target3Amount, &level.target4Amount};
        int* colours[] = {&level.target1Color, &level.target2Color, &level.target3Color, &level.target4Color};
        for (std::size_t n = 0; n < c.targets.size(); ++n) {
            *types[n] = c.targets[n].type;
            *amounts[n] = c.targets[n].amount;
            *colours[n] = c.targets[n].color;
        }
        EXPECT_EQ(GoalSentence(level), c.sentence);
    }
}

// A headless level screen: the popups, the top bar and a board lent
// through the "Board" object.
class BoardPopupsTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Game game{backend};
    HeadlessRunner runner{game, true};
    Random random{7};
    LevelLoader loader;  // the first loader: LevelLoader::instance
    // Made from an empty level and not started in this fixture; the popups need it just as
    // something the UIBoard can point at.
    Board board{game, BoardLevel{}, BoardSettings{}, random};
    UIHud* hud = nullptr;
    std::unique_ptr<UIHud> ownedHud;

    void SetUp() override {
        game.SetDrawing(false);
        loader.level = 7;
        loader.moves = 20;
        loader.target1Type = TARGET_TYPE::COOKIE;
        loader.target1Amount = 15;
        loader.target1Color = 2;
        loader.target2Type = TARGET_TYPE::MARSHMALLOW;
        loader.target2Amount = 6;
        RegisterLevelPopups(game.resources());
        game.scene().CreateObject(UIBoard::kObjectName)->AddComponent<UIBoard>(&board);
        // The slots are read from the loader here, so its targets must be set before this line.
        // The 7 and 20 repeat the loader's level and moves.
        const LevelHud level = BuildLevelHud(game.scene(), {7, 20, 100, 200, 300, 1, false, 5}, UITarget::SlotsOf(loader));
        ownedHud = std::make_unique<UIHud>(game, level.top, level.targets);
    }
    // The scene's objects refer to the board and the bar, which are members of the fixture, so
    // they are destroyed and flushed while those members still exist.
    void TearDown() override {
        game.scene().DestroyAllExceptPersistent();
        game.scene().FlushDestroyed();
    }
    GameObject* Open(const std::string& name) { return OpenPopup(game.scene(), kFolder + name).Get(); }
    // Walks the tree depth first, an object's own text before its children's. The strings are
    // moved out of the child's temporary list, which lives until the inner loop ends.
    std::vector<std::string> Texts(const GameObject& root) {
        std::vector<std::string> texts;
        if (const Text* text = root.GetComponent<Text>()) texts.push_back(text->text);
        for (const GameObject* child : root.children()) {
            for (std::string& text : Texts(*child)) texts.push_back(std::move(text));
        }
        return texts;
    }
};

TEST_F(BoardPopupsTest, EveryPopupTheBoardOpensExistsAndGoesAgain) {
    const char* names[] = {"TargetPopup",  "Plus5MovesPopup", "CompletedPopup", "EndGameParticlePopup",
                           "AmazingPopup", "ExcellentPopup",  "GreatPopup",     "NoMatchesdPopup"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        GameObject* popup = Open(name);
        ASSERT_NE(popup, nullptr);
        runner.RunFor(1.0);
        // An opened popup stands in the scene under its name with "(Clone)" added, so closing and
        // finding use that longer name. A second of game time on each side lets it open and go
        // away.
        ClosePopup(game.scene(), std::string(name) + "(Clone)");
        runner.RunFor(1.0);
        EXPECT_EQ(game.scene().Find(std::string(name) + "(Clone)"), nullptr);
    }
}

TEST_F(BoardPopupsTest, TheTargetPopupSaysTheGoalAndShowsEachTargetWithItsCount) {
    GameObject* popup = Open("TargetPopup");
    ASSERT_NE(popup, nullptr);
    runner.RunFor(0.5);
    const std::vector<std::string> texts = Texts(*popup);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Level 7"), texts.end());
    // The sentence is broken into lines that fit the frame.
    std::string goal = popup->FindChild("Goal")->GetComponent<Text>()->text;
    std::size_t longest = 0;
    // Measures each line and puts a space back for each break, so the text can be compared as one
    // sentence. For "ab\ncd" the first end is 2 and start moves to 3; then find meets no break,
    // end becomes the size, 5, and start = 6 stops the loop. The size check keeps the last pass
    // from writing past the text. The goal string is a copy, so the popup keeps its breaks.
    for (std::size_t start = 0; start <= goal.size();) {
        const std::size_t end = std::min(goal.find('\n', start), goal.size());
        longest = std::max(longest, end - start);
        if (end < goal.size()) goal[end] = ' ';
        start = end + 1;
    }
    EXPECT_EQ(goal, "Collect 15 green cookies and clear 6 marshmallows in 20 moves");
    EXPECT_LE(longest, 26u);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "15"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "6"), texts.end());
    ASSERT_NE(popup->FindChild("Target2"), nullptr);
    // SetUp gives two targets, so the popup has no third object at all, unlike the top bar, where
    // the third exists but is inactive.
    EXPECT_EQ(popup->FindChild("Target3"), nullptr);
    // The goal is read over a dimmed board.
    const GameObject* background = game.scene().Find(Popup::kBackgroundName);
    ASSERT_NE(background, nullptr);
    EXPECT_GT(background->GetComponent<Image>()->color.a, 0.5f);
}

// Two shown targets must sit at opposite distances from the panel's middle. If the hidden third
// one still took up room, the pair would be shifted and the two x values would no longer cancel
// out.
TEST_F(BoardPopupsTest, TheHudCentresTheTargetsItShows) {
    const GameObject* panel = game.scene().Find("UITarget");
    ASSERT_NE(panel, nullptr);
    const float first = panel->FindChild("Target1")->transform().localPosition.x;
    const float second = panel->FindChild("Target2")->transform().localPosition.x;
    EXPECT_FLOAT_EQ(first, -second);
    EXPECT_FALSE(panel->FindChild("Target3")->activeSelf());
}

TEST_F(BoardPopupsTest, ThePausePopupSaysWhetherLeavingCostsALife) {
    UIBoard* link = UIBoard::Find(game.scene());
    struct Case {
        bool moved;
        const char* notice;
    };
    for (const Case c : {Case{false, UISettingsPopup::kCostsNothing}, Case{true, UISettingsPopup::kCostsALife}}) {
        // Both cases share one UIBoard, so the flag is cleared first. In the first case just the
        // bonus call runs and leaving must stay free; in the second a player's move comes before
        // it and the cost must remain.
        link->moved = false;
        if (c.moved) ownedHud->DecreaseMoves(false);
        ownedHud->DecreaseMoves(true);  // the bonus's moves are not the player's
        EXPECT_EQ(AttemptCostsALife(game.scene()), c.moved);
        GameObject* popup = Open("SettingPopup");
        ASSERT_NE(popup, nullptr);
        runner.RunFor(0.1);
        EXPECT_EQ(popup->FindChild("LifeNotice")->GetComponent<Text>()->text, c.notice);
        // The popup has to be gone before the next case opens its own under the same name.
        ClosePopup(game.scene(), "SettingPopup(Clone)");
        runner.RunFor(1.0);
    }
}

TEST_F(BoardPopupsTest, ThePauseButtonIsOnTheTopBar) {
    const GameObject* bar = game.scene().Find("UITop");
    ASSERT_NE(bar, nullptr);
    const GameObject* pause = bar->FindChild("PauseButton");
    ASSERT_NE(pause, nullptr);
    EXPECT_NE(pause->GetComponent<AnimatedButton>(), nullptr);
    EXPECT_NE(pause->GetComponent<UISettings>(), nullptr);
}

}  // namespace
}  // namespace crumb
