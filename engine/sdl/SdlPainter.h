#pragma once

#include "engine/sdl/DrawList.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextCache.h"

#include <span>

namespace crumb {

class TextureStore;

// Draws a draw list on an SDL renderer: pictures tinted, turned, flipped and
// cut by their fill; texts anchored by their alignment.
class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, const std::filesystem::path& assetRoot, TextureStore* store);

    void Paint(std::span<const DrawCommand> commands);

    const PictureCache& pictures() const { return pictures_; }
    const TextCache& texts() const { return texts_; }
    PictureCache& pictures() { return pictures_; }
    TextCache& texts() { return texts_; }

private:
    void Picture(const DrawCommand& command);
    void LinearFill(const DrawCommand& command, SDL_Texture* texture);
    void RadialFill(const DrawCommand& command, SDL_Texture* texture);
    void Label(const DrawCommand& command);
    void LabelTexture(const DrawCommand& command, const TextCache::Rendered& rendered, const Color& color, float grow);

    SDL_Renderer* renderer_;
    PictureCache pictures_;
    TextCache texts_;
};

}  // namespace crumb
