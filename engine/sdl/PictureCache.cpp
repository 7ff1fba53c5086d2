#include "engine/sdl/PictureCache.h"

#include "engine/Log.h"
#include "engine/TextureStore.h"
#include "engine/sdl/PictureLookup.h"

#include <SDL_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace crumb {
namespace {

std::vector<char> ReadFile(const std::filesystem::path& file) {
    // A file that cannot be opened yields an empty vector, which FromSvgBytes turns into a null
    // texture.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A soft tile in the game's warm greys: visible enough to notice, quiet
// enough that a screen with a missing picture still reads.
std::string PlaceholderSvg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
           R"(<rect x="4" y="4" width="92" height="92" rx="22" fill="#b9ada2" fill-opacity="0.85")"
           R"( stroke="#8c7f74" stroke-width="4"/>)"
           R"(<circle cx="50" cy="50" r="10" fill="#8c7f74" fill-opacity="0.7"/></svg>)";
}

// Whether every pixel is the same, transparency included.
bool OneColour(const SDL_Surface& surface) {
    if (surface.format->BytesPerPixel != 4 || surface.w < 1 || surface.h < 1) return false;
    const auto* first = static_cast<const Uint32*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = first + y * surface.pitch / 4;
        for (int x = 0; x < surface.w; ++x)
            if (row[x] != *first) return false;
    }
    return true;
}

// A 4 x 4 copy of a one-colour picture: stretched to any size it shows the
// same pixels as the picture rasterised at that size.
SurfacePtr Tiny(const SDL_Surface& surface) {
    constexpr int kSide = 4;
    SurfacePtr tiny(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, surface.format->format));
    if (!tiny) return nullptr;
    const Uint32 colour = *static_cast<const Uint32*>(surface.pixels);
    for (int y = 0; y < kSide; ++y) {
        auto* row = static_cast<Uint32*>(tiny->pixels) + y * tiny->pitch / 4;
        for (int x = 0; x < kSide; ++x) row[x] = colour;
    }
    return tiny;
}

// SDL_image keeps a vector picture's shape: asked for 44 x 43 pixels, a
// square one comes out 43 x 43. The texture is made the size asked for, so
// a picture drawn at its exact size is copied unscaled. A scaled copy that a
// clip cuts (a partial redraw) samples the picture at other places than the
// whole copy does, and would not meet the pixels around it.
SurfacePtr Stretched(SurfacePtr surface, int width, int height) {
    if (surface->w == width && surface->h == height) return surface;
    SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, surface->format->format));
    if (!sized) return surface;
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    if (SDL_SoftStretchLinear(surface.get(), nullptr, sized.get(), nullptr) != 0) return surface;
    return sized;
}

std::size_t TextureBytes(SDL_Texture* texture) {
    int width = 0;
    int height = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return 0;
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer, std::filesystem::path assetRoot, TextureStore* store)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)), store_(store) {}

SDL_Texture* PictureCache::Get(std::string_view picture, float widthPixels, float heightPixels, bool exactSize) {
    if (picture.empty()) return White();
    // The software renderer draws a rectangle of the whole pixels of its
    // size; those are the exact size.
    const auto whole = [](float pixels) {
        return pixels >= 1.0f ? static_cast<int>(std::min(pixels, 2048.0f)) : 1;  // also NaN
    };
    const int width = exactSize ? whole(widthPixels) : PictureSizeBucket(widthPixels);
    const int height = exactSize ? whole(heightPixels) : PictureSizeBucket(heightPixels);

    std::uint32_t version = 0;
    const Texture* stored = store_ ? store_->Find(picture) : nullptr;
    if (stored) version = stored->version;
    // Raster pictures are one texture for every size; vector ones one per size.
    for (const Key& key : {Key{std::string(picture), version, 0, 0}, Key{std::string(picture), version, width, height}}) {
        if (TexturePtr* found = textures_.Find(key)) return found->get();
    }
    if (missing_.contains({std::string(picture), version})) return Placeholder(width, height);
    return Make(Key{std::string(picture), version, width, height}, picture, width, height);
}

SDL_Texture* PictureCache::Make(const Key& sizedKey, std::string_view picture, int width, int height) {
    bool sized = true;
    std::uint32_t version = 0;
    TexturePtr texture = FromStore(picture, width, height, version, sized);
    if (!texture && version == 0) texture = FromFile(picture, width, height, sized);
    if (!texture) {
        if (std::none_of(missing_.begin(), missing_.end(), [&](const auto& m) { return m.first == picture; }))
            Log().warn("Picture \"{}\" not found under {}; drawing a placeholder", picture, (assetRoot_ / "Art").string());
        missing_.emplace(std::string(picture), sizedKey.version);
        return Placeholder(width, height);
    }
    Key key = sizedKey;
    if (!sized) key.width = key.height = 0;
    return Keep(std::move(key), std::move(texture));
}

SDL_Texture* PictureCache::Keep(Key key, TexturePtr texture) {
    const std::size_t bytes = TextureBytes(texture.get());
    return textures_.Put(key, std::move(texture), bytes).get();
}

// A texture in the store wins over a file of the same name: it is a picture
// the game replaced while running. Version 0 tells the caller none was there.
TexturePtr PictureCache::FromStore(std::string_view picture, int width, int height, std::uint32_t& version,
                                   bool& sized) {
    const Texture* stored = store_ ? store_->Find(picture) : nullptr;
    if (!stored || (stored->encoded.empty() && !stored->pixels)) return nullptr;
    version = stored->version;
    const std::string_view text(reinterpret_cast<const char*>(stored->encoded.data()), stored->encoded.size());
    if (LooksLikeSvg(text)) return FromSvgBytes(stored->encoded.data(), stored->encoded.size(), width, height, sized);
    sized = false;
    if (stored->pixels) return FromSurface(static_cast<SDL_Surface*>(stored->pixels.get()));
    SDL_RWops* source = SDL_RWFromConstMem(stored->encoded.data(), static_cast<int>(stored->encoded.size()));
    SurfacePtr surface(IMG_Load_RW(source, 1));
    return surface ? FromSurface(surface.get()) : nullptr;
}

TexturePtr PictureCache::FromFile(std::string_view picture, int width, int height, bool& sized) {
    const auto file = FindPictureFile(assetRoot_, picture);
    if (!file) return nullptr;
    sized = IsSvgFile(*file);
    if (sized) {
        const auto bytes = ReadFile(*file);
        auto texture = FromSvgBytes(bytes.data(), bytes.size(), width, height, sized);
        if (!texture) Log().warn("Picture {} cannot be read: {}", file->string(), IMG_GetError());
        return texture;
    }
    SurfacePtr surface(IMG_Load(file->string().c_str()));
    if (!surface) {
        Log().warn("Picture {} cannot be read: {}", file->string(), IMG_GetError());
        return nullptr;
    }
    return FromSurface(surface.get());
}

TexturePtr PictureCache::FromSvgBytes(const void* bytes, std::size_t size, int width, int height, bool& sized) {
    if (size == 0) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SurfacePtr surface(IMG_LoadSizedSVG_RW(source, width, height));
    SDL_RWclose(source);
    if (!surface) return nullptr;
    surface = Stretched(std::move(surface), width, height);
    if (!surface) return nullptr;
    if (OneColour(*surface)) {
        if (SurfacePtr tiny = Tiny(*surface)) {
            sized = false;
            return FromSurface(tiny.get());
        }
    }
    return FromSurface(surface.get());
}

TexturePtr PictureCache::FromSurface(SDL_Surface* surface) {
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

SDL_Texture* PictureCache::Placeholder(int width, int height) {
    const Key key{"", 0, width, height};
    if (TexturePtr* found = textures_.Find(key)) return found->get();
    const std::string svg = PlaceholderSvg();
    bool sized = true;
    TexturePtr texture = FromSvgBytes(svg.data(), svg.size(), width, height, sized);
    if (!texture) return White();
    return Keep(key, std::move(texture));
}

// Kept outside the cache, so it is never evicted. If creation fails, white_ stays null and the
// next call tries again.
SDL_Texture* PictureCache::White() {
    if (!white_) {
        SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
        if (!surface) return nullptr;
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        white_ = FromSurface(surface.get());
    }
    return white_.get();
}

}  // namespace crumb
