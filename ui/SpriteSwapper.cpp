/*
 * Flips the on/off flag, then shows its picture if the image is alive.
 */
#include "ui/SpriteSwapper.h"

namespace crumb {

void SpriteSwapper::SwapSprite() {
    m_swapped = !m_swapped;
    if (Image* image = m_image.Get()) image->picture = m_swapped ? enabledSprite : disabledSprite;
}

}  // namespace crumb
