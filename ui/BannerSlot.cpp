/*
 * Looks a scene's banner slot up by its component type.
 */
#include "ui/BannerSlot.h"

#include "engine/Scene.h"

namespace crumb {

BannerSlot* BannerSlot::Of(const Scene& scene) { return scene.FindObjectOfType<BannerSlot>(); }

}  // namespace crumb
