#include "screen/UIBonusSkip.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "screen/UIBoard.h"
#include "ui/AnimatedButton.h"
#include "ui/UICanvas.h"

namespace crumb {

void AddBonusSkipArea(Scene& scene, GameObject& popupRoot) {
    GameObject* area = scene.CreateObject("SkipArea", &popupRoot);
    area->SetSiblingIndex(0);  // drawn, and hit, under the popup's pictures
    Image* image = area->AddComponent<Image>();
    image->picture = WhitePixelPicture();
    image->size = {4000.0f, 4000.0f};  // more than any screen
    // Just above the router's threshold for a picture one can press.
    image->color = {0.0f, 0.0f, 0.0f, 0.06f};
    AnimatedButton* button = area->AddComponent<AnimatedButton>();
    Scene* where = &scene;
    button->AddListener([where] {
        if (UIBoard* link = UIBoard::Find(*where); link && link->board) link->board->FastForwardBonus();
    });
}

}  // namespace crumb
