#pragma once

namespace crumb {

class TextureStore;

// Lets the texture store read PNG, JPEG and SVG bytes through SDL_image. The
// decoded picture is kept as an SDL surface, which needs no renderer, so a
// picture can arrive before the window opens or while it is being rebuilt.
void InstallSdlImageDecoder(TextureStore& store);

}  // namespace crumb
