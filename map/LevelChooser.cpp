#include "map/LevelChooser.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "screen/AnimatedButton.h"
#include "screen/UICanvas.h"

#include <string>

namespace crumb {

void BuildLevelChooser(Scene& scene, int levels, std::function<void(int level)> play) {
    constexpr int kColumns = 5;
    constexpr float kStep = 130.0f;
    GameObject& canvas = FindOrCreateCanvas(scene);
    AddImage(scene, canvas, "Background", "UI/Backgrounds/map", kCanvasReference, {0, 0});
    AddText(scene, canvas, "Title", "Choose a level", 56, {0, 540});
    GameObject* grid = scene.CreateObject("Levels", &canvas);
    for (int level = 1; level <= levels; ++level) {
        const int row = (level - 1) / kColumns;
        const int column = (level - 1) % kColumns;
        const Vec2 at{(static_cast<float>(column) - 2.0f) * kStep, 400.0f - static_cast<float>(row) * kStep};
        Image& picture = AddImage(scene, *grid, "Level" + std::to_string(level), "UI/Map/level_opened", {110, 110}, at);
        AddText(scene, picture.gameObject(), "Number", std::to_string(level), 40, {0, 0});
        AnimatedButton* button = picture.gameObject().AddComponent<AnimatedButton>();
        button->AddListener([play, level] { if (play) play(level); });
    }
}

}  // namespace crumb
