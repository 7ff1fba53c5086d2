/*
 * Builds the basic pieces of canvas interfaces and converts canvas points to world ones. The Add
 * helpers create a child object, place it relative to its parent and return the new component, so
 * callers can go on adjusting it. The lookups fall back to a default instead of failing: a new
 * canvas, the reference size or the given path.
 */
#include "ui/UICanvas.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextureStore.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace crumb {

const std::string& WhitePixelPicture() {
    static const std::string name = "UI/WhitePixel";
    TextureStore& store = GameTextures();
    // Checked on every call, so the picture is added again if the store no longer holds it.
    if (!store.Find(name)) {
        constexpr std::string_view svg =
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8" viewBox="0 0 8 8">)"
            R"(<rect x="0" y="0" width="8" height="8" fill="#ffffff"/></svg>)";
        store.Add(name);
        store.Replace(name, std::vector<std::uint8_t>(svg.begin(), svg.end()));
    }
    return name;
}

GameObject& FindOrCreateCanvas(Scene& scene) {
    if (GameObject* canvas = scene.Find(kCanvasName)) return *canvas;
    return *scene.CreateObject(kCanvasName);
}

Vec2 CanvasSize(const GameObject& canvas) {
    if (const Image* image = canvas.GetComponent<Image>()) return image->size;
    return kCanvasReference;
}

std::string PictureOf(const Scene& scene, std::string_view resourcePath) {
    if (Game* game = scene.game()) {
        if (const ResourceTemplate* found = game->resources().Find(resourcePath)) {
            if (found->sprite && !found->sprite->picture.empty()) return found->sprite->picture;
        }
    }
    return std::string(resourcePath);
}

Image& AddImage(Scene& scene, GameObject& parent, std::string name, std::string picture, Vec2 size, Vec2 at) {
    GameObject* object = scene.CreateObject(std::move(name), &parent);
    object->transform().localPosition = {at.x, at.y, 0.0f};
    Image* image = object->AddComponent<Image>();
    image->picture = std::move(picture);
    image->size = size;
    return *image;
}

Text& AddText(Scene& scene, GameObject& parent, std::string name, std::string text, int fontSize, Vec2 at,
              Color color) {
    GameObject* object = scene.CreateObject(std::move(name), &parent);
    object->transform().localPosition = {at.x, at.y, 0.0f};
    Text* label = object->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = fontSize;
    label->color = color;
    return *label;
}

// Hands back the same label, so it can wrap an AddText call directly.
Text& Outlined(Text& text, float width, Color rim) {
    text.outline = rim;
    text.outlineWidth = width;
    return text;
}

float ScreenRatio(int width, int height) {
    if (width <= 0) return 0.0f;
    // nearbyint rounds half to even in the default rounding mode.
    const double ratio = static_cast<double>(height) / width;
    // A 1080 x 2340 screen gives 2.1667, then 217 and 2.17. At 8 x 13 the ratio is exactly 1.625,
    // and the tie at 162.5 goes to 162, so 1.62.
    return static_cast<float>(std::nearbyint(ratio * 100.0) / 100.0);
}

}  // namespace crumb

namespace crumb {

// Goes from canvas to screen pixel to world. The first step reverses ScreenToCanvas, except that
// the match is not clamped to 0..1 here. On a 720 x 2560 screen the fits are 1 and 2, so a match
// of 0.5 gives 2^0.5, about 1.41 pixels per unit.
Vec3 CanvasToWorld(const Game& game, Vec3 canvasPoint, float matchWidthOrHeight) {
    Game& mutableGame = const_cast<Game&>(game);
    const ScreenSize screen = mutableGame.backend().Screen();
    const float width = static_cast<float>(std::max(screen.width, 1));
    const float height = static_cast<float>(std::max(screen.height, 1));
    const float logWidth = std::log2(width / kCanvasReference.x);
    const float logHeight = std::log2(height / kCanvasReference.y);
    const float pixelsPerCanvasUnit = std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
    const Vec2 screenPoint{width / 2.0f + canvasPoint.x * pixelsPerCanvasUnit,
                           height / 2.0f - canvasPoint.y * pixelsPerCanvasUnit};
    // A copy, so setting the screen size leaves the game's own camera untouched.
    Camera camera = mutableGame.camera();
    camera.SetScreenSize(screen.width, screen.height);
    return camera.ScreenToWorld(screenPoint);
}

}  // namespace crumb
