#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace crumb {

// Where the pictures live: resource path P is drawn from <asset root>/Art/P.svg
// (rasterised at the size it is drawn), or from P.png. A path that already
// names its file (".svg", ".png") is taken as it is.
std::optional<std::filesystem::path> FindPictureFile(const std::filesystem::path& assetRoot, std::string_view picture);

bool IsSvgFile(const std::filesystem::path& file);
// Whether encoded bytes are SVG text rather than a raster image.
bool LooksLikeSvg(std::string_view bytes);

// Vector pictures are rasterised at the drawn size rounded up to a step of a
// quarter octave (at least 8 pixels, at most 2048), so a picture that grows
// or shrinks in a tween is rasterised a handful of times, not every frame,
// and is never drawn more than a little larger than its pixels.
int PictureSizeBucket(float pixels);

}  // namespace crumb
