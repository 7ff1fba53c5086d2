/*
 * Decodes picture bytes into RGBA surfaces for the texture store; a failed decode returns false
 * and leaves the texture untouched.
 */
#include "engine/sdl/SdlImageDecoder.h"

#include "engine/TextureStore.h"
#include "engine/sdl/SdlHandles.h"

#include <SDL_image.h>

#include <climits>

namespace crumb {

void InstallSdlImageDecoder(TextureStore& store) {
    store.SetDecoder([](std::span<const std::uint8_t> bytes, Texture& texture) {
        if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
        SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL_image close the source, whether or not decoding succeeds.
        SurfacePtr decoded(IMG_Load_RW(source, 1));
        if (!decoded) return false;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0);
        if (!converted) return false;
        texture.width = converted->w;
        texture.height = converted->h;
        // The deleter travels with the shared_ptr<void>, so the last owner frees the surface
        // without knowing its type.
        texture.pixels = std::shared_ptr<void>(converted, [](void* surface) {
            SDL_FreeSurface(static_cast<SDL_Surface*>(surface));
        });
        return true;
    });
}

}  // namespace crumb
