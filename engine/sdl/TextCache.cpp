/*
 * Turns a label's text into a white SDL texture and keeps both the opened fonts and the finished
 * textures in least-recently-used caches. Get looks for the texture first; on a miss it takes a
 * font from Font, which opens the file through Open, then renders, uploads and stores the result.
 * A failed render stores nothing, so the next call tries again.
 */
#include "engine/sdl/TextCache.h"

#include "engine/Log.h"

#include <algorithm>

namespace crumb {

// Relies on alignments numbered row by row, three to a row: value 5 gives column 5 % 3 = 2 and row
// 5 / 3 = 1.
int AlignmentColumn(TextAlignment alignment) { return static_cast<int>(alignment) % 3; }
int AlignmentRow(TextAlignment alignment) { return static_cast<int>(alignment) / 3; }

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path assetRoot)
    : renderer_(renderer), assetRoot_(std::move(assetRoot)) {}

TextCache::Rendered TextCache::Get(const Text& text, int pixelSize, int outlinePixels) {
    if (text.text.empty() || pixelSize < 1) return {};
    const int size = std::min(pixelSize, 512);
    const int outline = std::clamp(outlinePixels, 0, 32);
    const std::string& font = text.font.empty() ? std::string(kDefaultFont) : text.font;
    // The key holds the clamped size, so sizes 600 and 512 share one texture. The alignment's row
    // is left out because it does not change the pixels.
    TextKey key{{font, size, outline}, text.text, AlignmentColumn(text.alignment)};
    if (Entry* found = texts_.Find(key)) return {found->texture.get(), found->width, found->height};

    TTF_Font* ttf = Font(font, size, outline);
    if (!ttf) return {};
    static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    // Labels of every alignment share the opened font, so the alignment is set before each render.
    TTF_SetFontWrappedAlign(ttf, kWrapAlign[key.column]);
    // Wrap length 0 breaks lines only at the text's own newlines.
    SurfacePtr surface(TTF_RenderUTF8_Blended_Wrapped(ttf, text.text.c_str(), SDL_Color{255, 255, 255, 255}, 0));
    if (!surface) {
        Log().warn("Cannot render the text \"{}\": {}", text.text, TTF_GetError());
        return {};
    }
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const auto bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
    Entry& entry = texts_.Put(key, Entry{std::move(texture), surface->w, surface->h}, bytes);
    return {entry.texture.get(), entry.width, entry.height};
}

TTF_Font* TextCache::Font(const std::string& font, int size, int outline) {
    if (FontPtr* found = fonts_.Find({font, size, outline})) return found->get();
    FontPtr opened = Open(font, size);
    if (!opened && font != kDefaultFont) {
        if (reported_.emplace(font).second) Log().warn("Font \"{}\" not found; using {}", font, kDefaultFont);
        opened = Open(kDefaultFont, size);
    }
    if (!opened) {
        if (reported_.emplace(kDefaultFont).second)
            Log().error("No font to draw text with: {}", TTF_GetError());
        return nullptr;
    }
    // The outline stays set on the opened font, which is why it is part of the font's key.
    if (outline > 0) TTF_SetFontOutline(opened.get(), outline);
    // A fallback is stored under the name asked for, so a missing file is not looked for again
    // while the entry lasts.
    return fonts_.Put({font, size, outline}, std::move(opened)).get();
}

FontPtr TextCache::Open(const std::string& font, int size) {
    const std::filesystem::path relative(font + ".ttf");
    // Joining an absolute path would replace the asset root, and a ".." part would climb out of
    // Fonts, so both count as not found.
    if (relative.is_absolute() || std::any_of(relative.begin(), relative.end(), [](const auto& p) { return p == ".."; }))
        return nullptr;
    const auto file = assetRoot_ / "Fonts" / relative;
    FontPtr opened(TTF_OpenFont(file.string().c_str(), size));
    if (opened) TTF_SetFontHinting(opened.get(), TTF_HINTING_LIGHT);
    return opened;
}

}  // namespace crumb
