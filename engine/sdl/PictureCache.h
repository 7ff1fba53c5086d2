#pragma once

#include "engine/sdl/LruCache.h"
#include "engine/sdl/SdlHandles.h"

#include <compare>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace crumb {

class TextureStore;

// Renderer textures of the game's pictures, made on first use and kept per
// (picture, size) until the least recently used give way. A picture comes
// from the game's texture store (downloaded pictures) or from a file under
// the asset root; vector pictures are rasterised at the size they are drawn.
// A picture that cannot be found draws a neutral rounded placeholder, and is
// reported once.
//
// Textures take memory (the software renderer's in the game's own heap), so
// the cache keeps at most kByteBudget of them; those of the frame being
// painted always stay. A vector picture of one colour all over (the white
// square that dims the screen behind a popup) is kept as one tiny texture
// for every size, as its stretched pixels are the same.
class PictureCache {
public:
    static constexpr std::size_t kCapacity = 512;
    static constexpr std::size_t kByteBudget = 24u << 20;

    PictureCache(SDL_Renderer* renderer, std::filesystem::path assetRoot, TextureStore* store);

    // Never null while the renderer works: the picture, the placeholder, or
    // (for an empty path) a plain white square to tint. A vector picture is
    // rasterised at the whole pixels of its size when `exactSize` asks, or
    // else at the size bucket above it (see PictureSizeBucket), so one that
    // grows in a tween is made a few times, not every frame.
    SDL_Texture* Get(std::string_view picture, float widthPixels, float heightPixels, bool exactSize = false);

    // The textures of a new frame follow.
    void NewFrame() { textures_.NewFrame(); }
    // Drops every texture (the renderer lost them).
    void Clear() {
        textures_.Clear();
        white_.reset();
    }

    std::size_t size() const { return textures_.size(); }
    std::size_t bytes() const { return textures_.bytes(); }
    std::size_t peakBytes() const { return textures_.peakBytes(); }
    void ResetPeak() { textures_.ResetPeak(); }

private:
    struct Key {
        std::string picture;
        std::uint32_t version;  // of a store texture; 0 for files
        int width;              // 0 for raster pictures, drawn at any size
        int height;
        auto operator<=>(const Key&) const = default;
    };

    SDL_Texture* Make(const Key& key, std::string_view picture, int width, int height);
    SDL_Texture* Keep(Key key, TexturePtr texture);
    // `sized` tells whether the texture suits only the size it was made at.
    TexturePtr FromStore(std::string_view picture, int width, int height, std::uint32_t& version, bool& sized);
    TexturePtr FromFile(std::string_view picture, int width, int height, bool& sized);
    TexturePtr FromSvgBytes(const void* bytes, std::size_t size, int width, int height, bool& sized);
    TexturePtr FromSurface(SDL_Surface* surface);
    SDL_Texture* Placeholder(int width, int height);
    SDL_Texture* White();

    SDL_Renderer* renderer_;
    std::filesystem::path assetRoot_;
    TextureStore* store_;
    LruCache<Key, TexturePtr> textures_{kCapacity, kByteBudget};
    std::set<std::pair<std::string, std::uint32_t>> missing_;  // with the store version tried
    TexturePtr white_;
};

}  // namespace crumb
