#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"

#include <string>

namespace crumb {

// A two-picture switch (sound on / off and the like).
class SpriteSwapper : public Component {
public:
    std::string enabledSprite;
    std::string disabledSprite;

    void SwapSprite();
    bool IsEnabled() const { return m_swapped; }

protected:
    void Awake() override { m_image = GetComponent<Image>(); }

private:
    bool m_swapped = true;
    Handle<Image> m_image;
};

}  // namespace crumb
