/*
 * Animates the pictures of a tutorial step and passes its button presses on to the shared UIHelp
 * instance, which holds the number of the current step. Without that instance the buttons do
 * nothing.
 */
#include "screen/HelpPopup.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"
#include "screen/UIHelp.h"

#include <algorithm>
#include <array>

namespace crumb {

bool HelpPopup::ArrowBobs(int level) {
    static constexpr std::array<int, 14> kLevels{1, 2, 3, 4, 5, 6, 7, 10, 12, 15, 18, 20, 23, 25};
    return std::find(kLevels.begin(), kLevels.end(), level) != kLevels.end();
}

void HelpPopup::Start() {
    Game* game = scene().game();
    if (!game) return;
    // The bob and the hand's slide loop for as long as the step shows; they
    // only move pictures, never the game.
    if (Image* picture = arrow.Get(); picture && ArrowBobs(level)) {
        // MoveBy is relative, so the arrow must already stand in its place, and the hand's travel
        // must be set, before Start runs. The arrow travels 40 units down in 1.5 seconds.
        game->tweens().Start(Tween::MoveBy(&picture->gameObject(), {0, -40, 0}, 1.5f)
                                 .Loop(LoopType::Loop)
                                 .Name("HelpArrowBob"));
    }
    if (Image* picture = hand.Get()) {
        game->tweens().Start(Tween::MoveBy(&picture->gameObject(), {handTravel.x, handTravel.y, 0}, 1.2f)
                                 .Ease("easeInOutQuad")
                                 .Loop(LoopType::Loop)
                                 .Name("HelpHandSlide"));
    }
}

void HelpPopup::NextButtonUp() {
    UIHelp* help = UIHelp::instance;
    // Besides the level, the tutorial must still be at step 1, so a press at any later step is
    // ignored.
    if (!help || help->step != 1 || (level != 1 && level != 13)) return;
    gameObject().SetActive(false);
    help->ShowStepIfPlayable(level == 1 ? "Level1Step2" : "Level13Step2", 2);
}

void HelpPopup::SkipButtonUp() {
    if (UIHelp* help = UIHelp::instance) {
        help->step = 0;
        help->SelfDisactive();
    }
}

}  // namespace crumb
