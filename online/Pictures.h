#pragma once

#include <optional>
#include <string>
#include <string_view>

// Pictures that come from outside (profile pictures, the more-games icons)
// shown as textures of the game. A picture file can be small and still
// decode to an enormous image, so only PNG and JPEG files whose header gives
// a modest size are ever handed to the decoder.
namespace crumb::pictures {

constexpr int kLargestSide = 1024;

struct Size {
    int width = 0;
    int height = 0;
};
// The width and height a PNG or JPEG file's header gives; nothing for any
// other bytes or a header cut short.
std::optional<Size> HeaderSize(std::string_view bytes);

// Stores the picture as the game's texture `name` (replacing what it showed)
// when it is a PNG or JPEG of at most kLargestSide on each side; true when
// the texture now shows it.
bool Store(const std::string& name, std::string_view bytes);

// Whether the texture `name` holds a picture.
bool Have(const std::string& name);

}  // namespace crumb::pictures
