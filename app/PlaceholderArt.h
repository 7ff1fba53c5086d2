#pragma once

#include <string>

namespace crumb {

// Vector pictures of the placeholder scene, as SVG text.
std::string BackdropSvg();
std::string PanelSvg();
// Cookie `color` 1..6 (blue, green, orange, purple, red, yellow); each colour
// has its own outline so the row reads without telling colours apart.
std::string CookieSvg(int color);

}  // namespace crumb
