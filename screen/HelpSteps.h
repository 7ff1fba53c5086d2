#pragma once

#include <span>
#include <string_view>

namespace crumb {

class ResourceCatalogue;

// What one tutorial step shows. Steps that teach a swap take the swap's two
// cells from the board's table of taught swaps; the others point at a
// booster button or show a note about the level's new piece.
struct HelpStepSpec {
    enum class Points { Nothing, Swap, Booster, BeginBooster };

    const char* accessor;    // the resource's last part: "Level1Step1"
    const char* objectName;  // the name the step object is given: "Level 1 Step 1"
    int level;
    int step;  // the step number the tutorial is at while this shows
    const char* text;
    Points points;
    bool next;  // a next button (the steps with a second page)
    bool skip;  // a skip button (ends the tutorial)
};

// Every step object of the game, and the one for a resource name.
std::span<const HelpStepSpec> HelpSteps();
const HelpStepSpec* FindHelpStep(std::string_view accessor);

// The step objects as templates under "Prefabs/PlayScene/Help/": a dimming
// cover with a hole over what the step teaches, a hand or an arrow that
// bobs toward it, the text on a small panel, and next and skip buttons.
void RegisterHelpSteps(ResourceCatalogue& resources);

}  // namespace crumb
