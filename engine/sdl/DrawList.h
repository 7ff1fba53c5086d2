#pragma once

#include "engine/Backend.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Vec.h"
#include "engine/sdl/CanvasScaler.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace crumb {

class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
class Text;

// One thing to draw, already placed in screen pixels (top-left origin, y
// down). Pictures are centred on `centre`; texts are anchored there by their
// alignment. A command refers to its component's picture and label, so it
// is good only while the scene is left as it was when the list was built.
struct DrawCommand {
    enum class Kind { Picture, Text };

    Kind kind = Kind::Picture;
    const GameObject* object = nullptr;
    std::string_view picture;     // Picture: the picture's resource path
    const Text* text = nullptr;   // Text: the label
    Vec2 centre{};
    Vec2 size{};                  // pixels, never negative
    float angle = 0.0f;           // degrees clockwise on screen
    bool flipX = false;
    bool flipY = false;
    Color color;
    float pixelFontSize = 0.0f;   // Text
    // Image fill; a sprite is always whole.
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
};

// The sorting layer that draws over the interface, for the flying copies
// that must stay visible above the level screen.
inline constexpr const char* kOnTopLayer = "On Top UI";

// Everything the scene shows, back to front: world sprites through the
// orthographic camera, sorted by sorting layer, then order, then distance;
// then the interface (images and texts on the canvas) in hierarchy order;
// then sprites on the "On Top UI" layer. Inactive objects, disabled
// components, invisible tints and empty fills are left out.
class DrawList {
public:
    DrawList(const Camera& camera, CanvasScaler canvas, ScreenSize screen,
             std::span<const std::string> layersBackToFront);

    std::vector<DrawCommand> Build(const Scene& scene) const;

private:
    struct Sprite {
        int layer;
        int order;
        float z;
        std::size_t sequence;
        DrawCommand command;
    };

    void Visit(const GameObject& object, std::vector<Sprite>& world, std::vector<Sprite>& onTop,
               std::vector<DrawCommand>& ui) const;
    int LayerRank(const std::string& layer) const;
    DrawCommand WorldSprite(const GameObject& object, const SpriteRenderer& sprite) const;
    DrawCommand CanvasImage(const GameObject& object, const Image& image) const;
    DrawCommand CanvasText(const GameObject& object, const Text& text) const;

    const Camera& camera_;
    CanvasScaler canvas_;
    ScreenSize screen_;
    std::span<const std::string> layers_;
};

}  // namespace crumb
