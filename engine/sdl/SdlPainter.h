#pragma once

#include "engine/sdl/DrawList.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/ShownFrame.h"
#include "engine/sdl/TextCache.h"

#include <span>

namespace crumb {

class TextureStore;

// Draws a draw list on an SDL renderer: pictures tinted, turned, flipped and
// cut by their fill; texts anchored by their alignment.
class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, const std::filesystem::path& assetRoot, TextureStore* store);

    // `exact` (one a command, or none: all) tells which pictures to draw
    // from a texture of their exact size rather than of a nearby larger one.
    void Paint(std::span<const DrawCommand> commands, std::span<const char> exact = {});
    // Only the commands whose boxes meet `area` (the renderer's clip keeps
    // the rest of the screen as it is).
    void Paint(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes, std::span<const char> exact,
               const ScreenBox& area);

    // The pixels a command touches, a little generously (smoothing spills
    // over the edges); whole pixels.
    ScreenBox Bounds(const DrawCommand& command);

    // The renderer lost its textures: every one is made again when needed.
    void ForgetTextures();

    const PictureCache& pictures() const { return pictures_; }
    const TextCache& texts() const { return texts_; }
    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }

private:
    void PaintOne(const DrawCommand& command, bool exact);
    void Picture(const DrawCommand& command, bool exact);
    static SDL_FRect DrawnRect(const DrawCommand& command);
    void LinearFill(const DrawCommand& command, const SDL_FRect& full, SDL_Texture* texture);
    void RadialFill(const DrawCommand& command, SDL_Texture* texture);
    void Label(const DrawCommand& command);
    void LabelTexture(const DrawCommand& command, const TextCache::Rendered& rendered, const Color& color, float grow);

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
};

}  // namespace crumb
