#pragma once

namespace crumb {

class TextureStore;

// Lets the texture store read PNG, JPEG and SVG bytes through SDL_image: it
// checks that they are a picture and notes its size. The store keeps the
// encoded bytes only, which need no renderer, so a picture can arrive before
// the window opens or while it is being rebuilt; the window's picture cache
// makes the texture when the picture is drawn.
void InstallSdlImageDecoder(TextureStore& store);

}  // namespace crumb
