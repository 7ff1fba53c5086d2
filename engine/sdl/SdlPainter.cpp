#include "engine/sdl/SdlPainter.h"

#include "engine/Text.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <numbers>
#include <vector>

namespace crumb {
namespace {

// Clamping comes first so that a colour outside 0 to 1 cannot wrap round in the byte. The result
// is rounded, not cut: 0.5 gives 127.5 and so 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// The modulation stays on the texture until it is set again. A cached texture may be drawn in
// another colour next time, so it is set before each draw, also for plain white.
void Tint(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

// The flags are combined as an int because C++ does not turn the result of | back into the enum;
// both flips together are a valid value.
SDL_RendererFlip Flip(const DrawCommand& command) {
    int flip = SDL_FLIP_NONE;
    if (command.flipX) flip |= SDL_FLIP_HORIZONTAL;
    if (command.flipY) flip |= SDL_FLIP_VERTICAL;
    return static_cast<SDL_RendererFlip>(flip);
}

// Rotates a point about the centre. With y downward, 90 degrees takes a point 10 to the right of
// the centre to 10 below it, the same sense as SDL_RenderCopyExF uses for its angle.
SDL_FPoint Turn(SDL_FPoint point, SDL_FPoint centre, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float dx = point.x - centre.x;
    const float dy = point.y - centre.y;
    return {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
}

}  // namespace

// The renderer is borrowed and has to outlive the painter, whose text cache owns textures made
// with it. SdlBackend declares painter_ after renderer_, so member destruction runs in the right
// order.
SdlPainter::SdlPainter(SDL_Renderer* renderer, const std::filesystem::path& assetRoot, TextureStore* store)
    : renderer_(renderer), pictures_(renderer, assetRoot, store), texts_(renderer, assetRoot) {}

void SdlPainter::Paint(std::span<const DrawCommand> commands, std::span<const char> exact) {
    pictures_.NewFrame();
    texts_.NewFrame();
    for (std::size_t i = 0; i < commands.size(); ++i) PaintOne(commands[i], i >= exact.size() || exact[i]);
}

void SdlPainter::Paint(std::span<const DrawCommand> commands, std::span<const ScreenBox> boxes,
                       std::span<const char> exact, const ScreenBox& area) {
    pictures_.NewFrame();
    texts_.NewFrame();
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (i >= boxes.size() || boxes[i].Overlaps(area)) PaintOne(commands[i], i >= exact.size() || exact[i]);
}

void SdlPainter::PaintOne(const DrawCommand& command, bool exact) {
    if (command.kind == DrawCommand::Kind::Text) {
        Label(command);
    } else {
        Picture(command, exact);
    }
}

void SdlPainter::ForgetTextures() {
    pictures_.Clear();
    texts_.Clear();
}

ScreenBox SdlPainter::Bounds(const DrawCommand& command) {
    // The rectangle drawn, before its turn about `pivot`.
    float left = command.centre.x - command.size.x / 2;
    float top = command.centre.y - command.size.y / 2;
    float width = command.size.x;
    float height = command.size.y;
    if (command.kind == DrawCommand::Kind::Text) {
        const Text& text = *command.text;
        const int size = static_cast<int>(std::lround(command.pixelFontSize));
        const TextCache::Rendered rendered = texts_.Get(text, size);
        if (!rendered.texture) return {};
        width = static_cast<float>(rendered.width);
        height = static_cast<float>(rendered.height);
        left = command.centre.x - width * static_cast<float>(AlignmentColumn(text.alignment)) / 2.0f;
        top = command.centre.y - height * static_cast<float>(AlignmentRow(text.alignment)) / 2.0f;
        if (text.outlineWidth > 0.0f && text.outline.a > 0.0f && text.fontSize > 0) {
            // The rim reaches as far out as it is wide (see Label).
            const float grow = std::max(1.0f, std::round(text.outlineWidth * command.pixelFontSize /
                                                          static_cast<float>(text.fontSize)));
            left -= grow;
            top -= grow;
            width += 2 * grow;
            height += 2 * grow;
        }
    }
    const float radians = command.angle * std::numbers::pi_v<float> / 180.0f;
    const float c = std::abs(std::cos(radians));
    const float s = std::abs(std::sin(radians));
    // The turn is about the command's centre (a label's anchor).
    const float cx = command.centre.x;
    const float cy = command.centre.y;
    float minX = left, maxX = left + width, minY = top, maxY = top + height;
    if (command.angle != 0.0f) {
        const float reachX = std::max(std::abs(left - cx), std::abs(left + width - cx));
        const float reachY = std::max(std::abs(top - cy), std::abs(top + height - cy));
        const float halfX = reachX * c + reachY * s;
        const float halfY = reachX * s + reachY * c;
        minX = cx - halfX;
        maxX = cx + halfX;
        minY = cy - halfY;
        maxY = cy + halfY;
    }
    // Smoothing spills a pixel over the edges; a turned or flipped picture
    // is turned into a surface of its own first, whose rounding can place it
    // a pixel or two further out.
    const float spill = command.angle != 0.0f || command.flipX || command.flipY ? 4.0f : 2.0f;
    if (!(maxX > minX) || !(maxY > minY)) return {};  // also NaN
    return {std::floor(minX - spill), std::floor(minY - spill), std::ceil(maxX + spill), std::ceil(maxY + spill)};
}

void SdlPainter::Picture(const DrawCommand& command, bool exact) {
    if (command.size.x < 0.5f || command.size.y < 0.5f) return;
    const SDL_FRect full = DrawnRect(command);
    SDL_Texture* texture = pictures_.Get(command.picture, full.w, full.h, exact);
    if (!texture) return;
    Tint(texture, command.color);
    const bool radial = command.fillMethod != FillMethod::Horizontal && command.fillMethod != FillMethod::Vertical;
    if (command.fillAmount < 1.0f && radial) {
        RadialFill(command, texture);
    } else {
        LinearFill(command, full, texture);
    }
}

// An upright picture covers whole pixels, from its rounded left edge to its
// rounded right edge (and so for top and bottom): renderers that cut a
// rectangle's corner and size to whole pixels separately would leave a seam
// between two pictures laid edge to edge. Its exact texture is made at those
// pixels, so it is copied unscaled: a scaled copy that a clip cuts samples
// the picture at other places than the whole copy does, and a partial redraw
// would not match the frame around it. A turned picture keeps its size.
SDL_FRect SdlPainter::DrawnRect(const DrawCommand& command) {
    const SDL_FRect exact{command.centre.x - command.size.x / 2, command.centre.y - command.size.y / 2, command.size.x,
                          command.size.y};
    if (command.angle != 0.0f) return exact;
    const float left = std::round(exact.x);
    const float top = std::round(exact.y);
    return {left, top, std::round(exact.x + exact.w) - left, std::round(exact.y + exact.h) - top};
}

// A horizontal or vertical fill shows the part of the picture from its
// origin edge (0 left or bottom, 1 right or top) up to the fill amount.
void SdlPainter::LinearFill(const DrawCommand& command, const SDL_FRect& full, SDL_Texture* texture) {
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    SDL_Rect source{0, 0, textureWidth, textureHeight};
    SDL_FRect target = full;
    const float amount = std::clamp(command.fillAmount, 0.0f, 1.0f);
    // The part shown is a whole number of the texture's pixels, and its
    // width on the screen follows from them: a texture of the drawn size is
    // then copied unscaled.
    if (amount < 1.0f && command.fillMethod == FillMethod::Horizontal) {
        source.w = std::max(1, static_cast<int>(std::lround(textureWidth * amount)));
        target.w = full.w * static_cast<float>(source.w) / static_cast<float>(textureWidth);
        if (command.fillOrigin == 1) {
            source.x = textureWidth - source.w;
            target.x = full.x + full.w - target.w;
        }
    } else if (amount < 1.0f && command.fillMethod == FillMethod::Vertical) {
        source.h = std::max(1, static_cast<int>(std::lround(textureHeight * amount)));
        target.h = full.h * static_cast<float>(source.h) / static_cast<float>(textureHeight);
        if (command.fillOrigin == 0) {  // from the bottom
            source.y = textureHeight - source.h;
            target.y = full.y + full.h - target.h;
        }
    }
    if (command.angle == 0.0f) {
        const float left = std::round(target.x);
        const float top = std::round(target.y);
        target = {left, top, std::round(target.x + target.w) - left, std::round(target.y + target.h) - top};
    }
    // Turn about the whole picture's centre, not the visible part's.
    const SDL_FPoint pivot{command.centre.x - target.x, command.centre.y - target.y};
    SDL_RenderCopyExF(renderer_, texture, &source, &target, command.angle, &pivot, Flip(command));
}

// A radial fill is a pie of the picture swept from the top (or the origin's
// side) through 360, 180 or 90 degrees times the fill amount; drawn as a
// fan of triangles that carry the picture's texture coordinates.
void SdlPainter::RadialFill(const DrawCommand& command, SDL_Texture* texture) {
    const float sweepOf = command.fillMethod == FillMethod::Radial360   ? 360.0f
                          : command.fillMethod == FillMethod::Radial180 ? 180.0f
                                                                        : 90.0f;
    const float sweep = sweepOf * std::clamp(command.fillAmount, 0.0f, 1.0f);
    // Origins 0 to 3: bottom, right, top, left (screen angles turn clockwise).
    const float startAngle = 90.0f - 90.0f * static_cast<float>(command.fillOrigin);
    // Growing angles run clockwise on the screen, so a counterclockwise fill subtracts its sweep
    // from the start angle.
    const float direction = command.fillClockwise ? 1.0f : -1.0f;
    const SDL_FPoint centre{command.centre.x, command.centre.y};
    const float halfWidth = command.size.x / 2;
    const float halfHeight = command.size.y / 2;
    const SDL_Color tint{255, 255, 255, 255};  // the texture carries the tint

    // The point where a ray from the centre leaves the picture's rectangle.
    const auto edge = [&](float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        const float dx = std::cos(radians);
        const float dy = std::sin(radians);
        // Of the distances to the vertical and the horizontal side, the nearer one is where the
        // ray leaves. For a 200 x 100 picture, 0 degrees gives (100, 0) and 45 degrees gives
        // min(141, 71), the point (50, 50). A ray parallel to a side gets a huge distance instead
        // of a division by zero, so the other side decides.
        const float reach = std::min(std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : 1e9f,
                                     std::abs(dy) > 1e-6f ? halfHeight / std::abs(dy) : 1e9f);
        return SDL_FPoint{dx * reach, dy * reach};
    };
    const auto vertex = [&](SDL_FPoint offset) {
        // Offsets from the centre run from minus half to plus half the size, which maps to 0 to 1
        // in the texture. They are taken before the turn, so the picture turns along with the pie;
        // a flip mirrors the picture inside the pie but leaves the pie's own shape alone.
        float u = 0.5f + offset.x / command.size.x;
        float v = 0.5f + offset.y / command.size.y;
        if (command.flipX) u = 1.0f - u;
        if (command.flipY) v = 1.0f - v;
        const SDL_FPoint at = Turn({centre.x + offset.x, centre.y + offset.y}, centre, command.angle);
        return SDL_Vertex{at, tint, {u, v}};
    };

    // Each triangle spans at most 6 degrees: a sweep of 90 gives 15 triangles, and a very small
    // one still gives 2.
    const int steps = std::max(2, static_cast<int>(std::ceil(sweep / 6.0f)));
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(steps) * 3);
    for (int i = 0; i < steps; ++i) {
        const float a0 = startAngle + direction * sweep * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = startAngle + direction * sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
        // Each triangle has its own three vertices, centre first, because the call below passes no
        // index list. Neighbours compute their shared edge from the same fraction, which leaves no
        // gap between them.
        vertices.push_back(vertex({0, 0}));
        vertices.push_back(vertex(edge(a0)));
        vertices.push_back(vertex(edge(a1)));
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

void SdlPainter::Label(const DrawCommand& command) {
    const int size = static_cast<int>(std::lround(command.pixelFontSize));
    const Text& text = *command.text;
    if (text.outlineWidth > 0.0f && text.outline.a > 0.0f && text.fontSize > 0) {
        const float pixels = text.outlineWidth * command.pixelFontSize / static_cast<float>(text.fontSize);
        const int outline = std::max(1, static_cast<int>(std::lround(pixels)));
        Color rim = text.outline;
        rim.a *= command.color.a;
        LabelTexture(command, texts_.Get(text, size, outline), rim, static_cast<float>(outline));
    }
    LabelTexture(command, texts_.Get(text, size), command.color, 0.0f);
}

// The rim's texture is larger by `grow` on every side and drawn so its
// letters lie under the label's own.
void SdlPainter::LabelTexture(const DrawCommand& command, const TextCache::Rendered& rendered, const Color& color,
                              float grow) {
    if (!rendered.texture) return;
    Tint(rendered.texture, color);
    const float width = static_cast<float>(rendered.width) - 2.0f * grow;
    const float height = static_cast<float>(rendered.height) - 2.0f * grow;
    // The anchor is the label's position: left, centre or right of the text,
    // and its top, middle or bottom.
    const int column = AlignmentColumn(command.text->alignment);
    const int row = AlignmentRow(command.text->alignment);
    const SDL_FRect target{command.centre.x - width * static_cast<float>(column) / 2.0f - grow,
                           command.centre.y - height * static_cast<float>(row) / 2.0f - grow, width + 2.0f * grow,
                           height + 2.0f * grow};
    const SDL_FPoint pivot{command.centre.x - target.x, command.centre.y - target.y};
    SDL_RenderCopyExF(renderer_, rendered.texture, nullptr, &target, command.angle, &pivot, SDL_FLIP_NONE);
}

}  // namespace crumb
