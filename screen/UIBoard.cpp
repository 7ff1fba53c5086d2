/*
 * Looks up the scene's board component and treats one without a board as not found.
 */
#include "screen/UIBoard.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace crumb {

UIBoard* UIBoard::Find(const Scene& scene) {
    GameObject* object = scene.Find(kObjectName);
    UIBoard* found = object ? object->GetComponent<UIBoard>() : nullptr;
    return found && found->board ? found : nullptr;
}

}  // namespace crumb
