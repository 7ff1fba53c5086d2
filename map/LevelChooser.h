#pragma once

#include <functional>
#include <string>

namespace crumb {

class Configure;
class Scene;

// A plain stand-in for the level map: a grid of buttons for levels 1..N and
// the life bar. Pressing one hands its number to `play`, which loads the
// level and moves to the play scene, but only while a life is left; with
// none the message under the title says when the next life comes. A level
// asked for by the last screen (`Configure.autoPopup`: replay, next level)
// starts by itself under the same check.
//
// Lives are checked when the game's Configure exists; without it every level
// starts.
void BuildLevelChooser(Scene& scene, int levels, std::function<void(int level)> play);

// What the chooser tells a player without lives: "No lives left: next life
// in mm:ss".
std::string NoLivesMessage(const Configure& configure);

}  // namespace crumb
