#pragma once

#include "engine/Component.h"

namespace crumb {

class UIAds;

// Where a scene's ad banner stands: popups hide it while they are open, and
// on a scene whose banner shows when it is bare (the map) the last popup to
// close asks for it again. A scene without one has no banner to mind.
class BannerSlot : public Component {
public:
    UIAds* ads = nullptr;
    bool showWhenBare = false;

    // The slot of the popup's scene, if any.
    static BannerSlot* Of(const Scene& scene);
};

}  // namespace crumb
