/*
 * Turns a scene into one flat list of drawing commands, where position in the list is the painting
 * order. Build walks the hierarchy once through Visit, which drops each visible component into one
 * of three buckets, then sorts the two sprite buckets and joins all three. Sprites are placed by
 * the camera, images and texts by the canvas scaler. Nothing is kept between builds, but the
 * commands hold raw pointers to objects and texts, so they must be consumed while the scene still
 * owns those.
 */
#include "engine/sdl/DrawList.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace crumb {
namespace {

bool Visible(const Color& color) { return color.a > 0.0f; }

// World angles turn counter-clockwise with y up; the screen's y points down.
float ScreenAngle(const GameObject& object) { return -object.WorldRotationZ(); }

}  // namespace

DrawList::DrawList(const Camera& camera, CanvasScaler canvas, ScreenSize screen,
                   std::span<const std::string> layersBackToFront)
    : camera_(camera), canvas_(canvas), screen_(screen), layers_(layersBackToFront) {}

std::vector<DrawCommand> DrawList::Build(const Scene& scene) const {
    std::vector<Sprite> world;
    std::vector<Sprite> onTop;
    std::vector<DrawCommand> ui;
    for (const GameObject* root : scene.roots()) Visit(*root, world, onTop, ui);

    // The sequence number settles ties in visiting order, which std::sort would not preserve by
    // itself, so equal sprites do not swap places between frames. With layer and order equal, z 5
    // compares as -5 and z 1 as -1, so the sprite at z 5 is drawn first.
    const auto backToFront = [](const Sprite& a, const Sprite& b) {
        // Farther (larger z) first, as the point query picks the nearest on top.
        return std::tuple(a.layer, a.order, -a.z, a.sequence) < std::tuple(b.layer, b.order, -b.z, b.sequence);
    };
    std::sort(world.begin(), world.end(), backToFront);
    std::sort(onTop.begin(), onTop.end(), backToFront);

    std::vector<DrawCommand> commands;
    commands.reserve(world.size() + ui.size() + onTop.size());
    for (auto& sprite : world) commands.push_back(std::move(sprite.command));
    for (auto& command : ui) commands.push_back(std::move(command));
    for (auto& sprite : onTop) commands.push_back(std::move(sprite.command));
    return commands;
}

void DrawList::Visit(const GameObject& object, std::vector<Sprite>& world, std::vector<Sprite>& onTop,
                     std::vector<DrawCommand>& ui) const {
    // Returning here skips the whole subtree, so the object's own flag is enough: children of an
    // inactive parent are never reached.
    if (!object.activeSelf() || object.destroying()) return;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) {
            if (!Visible(sprite->color)) continue;
            auto& into = sprite->sortingLayerName == kOnTopLayer ? onTop : world;
            // The two bucket sizes are added before the push, so the number rises by one per
            // sprite across both buckets.
            into.push_back({LayerRank(sprite->sortingLayerName), sprite->sortingOrder, object.WorldPosition().z,
                            world.size() + onTop.size(), WorldSprite(object, *sprite)});
        } else if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            if (Visible(image->color) && image->fillAmount() > 0.0f) ui.push_back(CanvasImage(object, *image));
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (Visible(text->color) && !text->text.empty()) ui.push_back(CanvasText(object, *text));
        }
    }
    for (const GameObject* child : object.children()) Visit(*child, world, onTop, ui);
}

int DrawList::LayerRank(const std::string& layer) const {
    const auto rankOf = [this](std::string_view name) {
        const auto found = std::find(layers_.begin(), layers_.end(), name);
        return found == layers_.end() ? -1 : static_cast<int>(found - layers_.begin());
    };
    // An unlisted layer shares the rank of "Default", or 0 if that is not listed either. With
    // Background, Default, Effect, the name Effect gives 2 and an unknown name gives 1.
    const int rank = rankOf(layer);
    return rank >= 0 ? rank : std::max(rankOf("Default"), 0);
}

DrawCommand DrawList::WorldSprite(const GameObject& object, const SpriteRenderer& sprite) const {
    const Vec3 scale = object.LossyScale();
    // The orthographic size is half the view's height in world units: a screen 1920 pixels high
    // with size 5 gives 192 pixels per unit. The lower bound keeps a zero size from dividing by
    // zero.
    const float pixelsPerUnit = static_cast<float>(camera_.ScreenHeight()) / (2.0f * std::max(camera_.orthographicSize, 1e-6f));
    DrawCommand command;
    command.object = &object;
    command.picture = sprite.picture;
    command.centre = camera_.WorldToScreen(object.WorldPosition());
    command.size = {std::abs(sprite.size.x * scale.x) * pixelsPerUnit, std::abs(sprite.size.y * scale.y) * pixelsPerUnit};
    command.angle = ScreenAngle(object);
    // The size above has lost the sign of the scale, so mirroring is carried here. Two mirrorings
    // cancel: a flipped sprite on an object with negative x scale comes out unflipped.
    command.flipX = sprite.flipX != (scale.x < 0.0f);
    command.flipY = sprite.flipY != (scale.y < 0.0f);
    command.color = sprite.color;
    return command;
}

DrawCommand DrawList::CanvasImage(const GameObject& object, const Image& image) const {
    const Vec3 position = object.WorldPosition();
    const Vec3 scale = object.LossyScale();
    const float pixels = canvas_.ScaleFactor(screen_);
    DrawCommand command;
    command.object = &object;
    command.picture = image.picture;
    command.centre = canvas_.ToScreen({position.x, position.y}, screen_);
    command.size = {std::abs(image.size.x * scale.x) * pixels, std::abs(image.size.y * scale.y) * pixels};
    command.angle = ScreenAngle(object);
    command.flipX = scale.x < 0.0f;
    command.flipY = scale.y < 0.0f;
    command.color = image.color;
    command.fillMethod = image.fillMethod;
    command.fillAmount = image.fillAmount();
    command.fillOrigin = image.fillOrigin;
    command.fillClockwise = image.fillClockwise;
    return command;
}

DrawCommand DrawList::CanvasText(const GameObject& object, const Text& text) const {
    const Vec3 position = object.WorldPosition();
    const Vec3 scale = object.LossyScale();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    command.object = &object;
    command.text = &text;
    command.centre = canvas_.ToScreen({position.x, position.y}, screen_);
    command.angle = ScreenAngle(object);
    command.color = text.color;
    // Only the vertical scale affects the font: size 40 at scale 0.5 with a canvas factor of 2
    // gives 40 pixels. The command's size stays zero for texts.
    command.pixelFontSize = static_cast<float>(text.fontSize) * std::abs(scale.y) * canvas_.ScaleFactor(screen_);
    return command;
}

}  // namespace crumb
