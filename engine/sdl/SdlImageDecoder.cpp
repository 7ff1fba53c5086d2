#include "engine/sdl/SdlImageDecoder.h"

#include "engine/TextureStore.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL_image.h>

#include <climits>

namespace crumb {

void InstallSdlImageDecoder(TextureStore& store) {
    // Only the size is kept: the picture cache makes its texture from the
    // encoded bytes when the picture is drawn, and a decoded copy here
    // would hold every downloaded picture twice.
    store.SetDecoder([](std::span<const std::uint8_t> bytes, Texture& texture) {
        if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SurfacePtr decoded(IMG_Load_RW(source, 1));
        if (!decoded) return false;
        texture.width = decoded->w;
        texture.height = decoded->h;
        texture.pixels.reset();
        return true;
    });
}

}  // namespace crumb
