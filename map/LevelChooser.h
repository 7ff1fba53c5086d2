#pragma once

#include <functional>

namespace crumb {

class Scene;

// A plain stand-in for the level map: a grid of buttons for levels 1..N.
// Pressing one hands its number to `play`, which loads the level and moves
// to the play scene.
void BuildLevelChooser(Scene& scene, int levels, std::function<void(int level)> play);

}  // namespace crumb
