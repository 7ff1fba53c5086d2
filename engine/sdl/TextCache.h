#pragma once

#include "engine/Text.h"
#include "engine/sdl/LruCache.h"
#include "engine/sdl/SdlHandles.h"

#include <compare>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace crumb {

// Renders labels through SDL_ttf. Fonts are files under <asset root>/Fonts
// named by the label's font path ("DejaVuSans-Bold"); an empty or unknown
// path uses DejaVuSans. Each distinct (font, size, text, alignment) becomes
// one white texture, tinted when drawn, and the least recently used give
// way, so a score counter that changes every frame costs one small texture
// a frame and no growth.
class TextCache {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr std::size_t kCapacity = 256;
    static constexpr std::size_t kByteBudget = 4u << 20;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextCache(SDL_Renderer* renderer, std::filesystem::path assetRoot);

    // An empty result when the text cannot be drawn (no font, empty text).
    // With an outline of `outlinePixels`, the letters' rim instead: drawn
    // under the letters, it is as much larger as the rim is wide on each side.
    Rendered Get(const Text& text, int pixelSize, int outlinePixels = 0);

    // The labels of a new frame follow: those of the frame being painted
    // are kept even past the budget.
    void NewFrame() { texts_.NewFrame(); }
    // Drops every label's texture (the renderer lost them).
    void Clear() { texts_.Clear(); }
    std::size_t size() const { return texts_.size(); }
    std::size_t bytes() const { return texts_.bytes(); }
    std::size_t peakBytes() const { return texts_.peakBytes(); }
    void ResetPeak() { texts_.ResetPeak(); }

private:
    struct FontKey {
        std::string font;
        int size;
        int outline = 0;
        auto operator<=>(const FontKey&) const = default;
    };
    struct TextKey {
        FontKey font;
        std::string text;
        int column;  // 0 left, 1 centre, 2 right: how wrapped lines align
        auto operator<=>(const TextKey&) const = default;
    };
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
    };

    TTF_Font* Font(const std::string& font, int size, int outline);
    FontPtr Open(const std::string& font, int size);

    SDL_Renderer* renderer_;
    std::filesystem::path assetRoot_;
    LruCache<FontKey, FontPtr> fonts_{16};
    LruCache<TextKey, Entry> texts_{kCapacity, kByteBudget};
    std::set<std::string, std::less<>> reported_;
};

// 0 for the left column of alignments, 1 for the centre, 2 for the right.
int AlignmentColumn(TextAlignment alignment);
// 0 for the upper row, 1 for the middle, 2 for the lower.
int AlignmentRow(TextAlignment alignment);

}  // namespace crumb
