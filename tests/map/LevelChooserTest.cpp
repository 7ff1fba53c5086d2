/*
 * Builds a chooser for twelve levels on a headless game and checks that the list ends at twelve
 * and that a press hands the button's own number to the callback.
 */
#include "map/LevelChooser.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/headless/HeadlessRunner.h"
#include "ui/AnimatedButton.h"

#include <gtest/gtest.h>

namespace crumb {
namespace {

TEST(LevelChooserTest, EachButtonStartsItsOwnLevelAfterThePress) {
    HeadlessBackend backend;
    Game game{backend};
    game.SetDrawing(false);
    HeadlessRunner runner{game, true};
    int chosen = 0;
    BuildLevelChooser(game.scene(), 12, [&chosen](int level) { chosen = level; });

    GameObject* twelve = game.scene().Find("Canvas/Levels/Level12");
    ASSERT_NE(twelve, nullptr);
    EXPECT_EQ(twelve->FindChild("Number")->GetComponent<Text>()->text, "12");
    EXPECT_EQ(game.scene().Find("Canvas/Levels/Level13"), nullptr);

    game.scene().Find("Canvas/Levels/Level7")->GetComponent<AnimatedButton>()->OnPointerDown({});
    // Lets the press play out in game time before the callback's result is read.
    runner.RunFor(0.2);
    EXPECT_EQ(chosen, 7);
}

}  // namespace
}  // namespace crumb
