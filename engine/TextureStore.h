#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

// A picture the game draws, known by name. Sprites keep a pointer to it, so
// replacing its pixels shows the new picture everywhere at once.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    // The encoded image (PNG, SVG, ...) the pixels were last taken from.
    std::vector<std::uint8_t> encoded;
    // The backend's decoded picture; empty headless.
    std::shared_ptr<void> pixels;
    // Grows with every replacement, so a cache built from the pixels can tell.
    std::uint32_t version = 0;
};

// Textures by name. A texture's address stays the same for the store's life.
class TextureStore {
public:
    // Turns encoded bytes into the texture's pixels (and size). Returns false
    // when the bytes are no image it can read; the texture is then unchanged.
    using Decoder = std::function<bool(std::span<const std::uint8_t> bytes, Texture& texture)>;

    TextureStore() = default;
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // Headless there is no decoder: a replacement then only records the bytes.
    void SetDecoder(Decoder decoder) { decoder_ = std::move(decoder); }

    // The texture of that name, made empty if it is new.
    Texture& Add(std::string_view name);
    Texture* Find(std::string_view name);
    const Texture* Find(std::string_view name) const;

    // Replaces the named texture's picture in place. An unknown name, empty
    // bytes or bytes the decoder rejects log a line and change nothing.
    bool Replace(std::string_view name, std::vector<std::uint8_t> bytes);

    std::size_t Size() const { return textures_.size(); }
    // Grows with every replacement of any picture: what is drawn from the
    // store may look different although nothing else changed.
    std::uint64_t generation() const { return generation_; }

private:
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> textures_;
    std::uint64_t generation_ = 0;
    Decoder decoder_;
};

// The textures of the running game.
TextureStore& GameTextures();

}  // namespace crumb
