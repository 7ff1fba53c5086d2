// The map's lessons on the begin boosters, in the game as main() wires it:
// the level popup of level 10, 20 or 23 shows a step over itself that points
// at that level's new booster, and pressing the booster ends the lesson.
#include "tests/app/HeadlessGame.h"

#include "map/MapScene.h"
#include "progress/GameData.h"
#include "screen/UIHelp.h"
#include "ui/AnimatedButton.h"

#include <gtest/gtest.h>

#include <string>

namespace crumb {
namespace {

using MapTutorialTest = testing::HeadlessGameTest;

bool Shown(const Scene& scene, const std::string& name) {
    const GameObject* object = scene.Find(name);
    return object && object->activeInHierarchy();
}

void PressButton(Scene& scene, const std::string& path, HeadlessRunner& runner) {
    GameObject* object = scene.Find(path);
    ASSERT_NE(object, nullptr) << path;
    object->GetComponent<AnimatedButton>()->Press();
    runner.RunFor(1.0);
}

TEST_F(MapTutorialTest, ALevelPopupShowsItsBeginBoosterLessonUntilTheBoosterIsPressed) {
    struct Case {
        int level;
        int opened;  // the player's furthest level
        const char* step;  // null: no lesson
        int slot;
    };
    for (const Case& c : {Case{10, 10, "Level 10 Begin Step 1", 1}, Case{20, 20, "Level 20 Begin Step 1", 2},
                          Case{23, 23, "Level 23 Begin Step 1", 3}, Case{10, 12, nullptr, 1},
                          Case{9, 9, nullptr, 1}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", opened " + std::to_string(c.opened));
        GameRun run(backend, {}, std::nullopt, std::nullopt);
        GameData::instance->SaveOpendedLevel(c.opened);
        Game& game = run.game();
        run.Start({kMapSceneName, 0, std::nullopt, {}});
        HeadlessRunner runner(game, true);
        runner.RunFor(1.0);
        Scene& scene = game.scene();
        PressButton(scene, "Canvas/ScrollView/Content/Levels/Level" + std::to_string(c.level), runner);
        ASSERT_NE(scene.Find("LevelPopup(Clone)"), nullptr);
        if (!c.step) {
            EXPECT_EQ(UIHelp::instance->current.Get(), nullptr);
            continue;
        }
        ASSERT_TRUE(Shown(scene, c.step));
        // The arrow stands over the booster's slot of the popup.
        const GameObject* slot = scene.Find("Canvas/LevelPopup(Clone)/BeginBooster" + std::to_string(c.slot));
        const GameObject* arrow = scene.Find("Canvas/Help/" + std::string(c.step) + "/Arrow");
        ASSERT_NE(slot, nullptr);
        ASSERT_NE(arrow, nullptr);
        EXPECT_NEAR(arrow->WorldPosition().x, slot->WorldPosition().x, 1.0f);
        EXPECT_GT(arrow->WorldPosition().y, slot->WorldPosition().y);

        PressButton(scene, "Canvas/LevelPopup(Clone)/BeginBooster" + std::to_string(c.slot), runner);
        EXPECT_FALSE(Shown(scene, c.step));
    }
}

}  // namespace
}  // namespace crumb
