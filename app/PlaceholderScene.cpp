/*
 * Fills a scene with a canvas holding a backdrop, a title, a row of cookies and a line of text.
 * Pictures come from the SVG functions and enter the texture store by name, and the image objects
 * refer to them by that name. Objects are created from back to front, and the cookies' motion is
 * left to the game's tweens.
 */
#include "app/PlaceholderScene.h"

#include "app/PlaceholderArt.h"
#include "engine/Game.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextureStore.h"
#include "engine/Tween.h"

#include <string>
#include <vector>

namespace crumb {
namespace {

// Takes channels from 0 to 255 but alpha from 0 to 1.
constexpr Color Rgb(int r, int g, int b, float a = 1.0f) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// Pictures made here go into the texture store under these names.
std::string Picture(const std::string& name, const std::string& svg) {
    const std::string path = "Placeholder/" + name;
    TextureStore& store = GameTextures();
    // The bytes are stored only once per name, so building the scene again reuses them. A
    // different picture under a used name would not replace the first.
    if (!store.Find(path)) {
        store.Add(path);
        store.Replace(path, std::vector<std::uint8_t>(svg.begin(), svg.end()));
    }
    return path;
}

GameObject* AddImage(Scene& scene, GameObject* parent, std::string name, std::string picture, Vec2 size, Vec3 at) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    // Relative to the parent, so the cookies are placed from the centre of their row.
    object->transform().localPosition = at;
    auto* image = object->AddComponent<Image>();
    image->picture = std::move(picture);
    image->size = size;
    return object;
}

GameObject* AddText(Scene& scene, GameObject* parent, std::string name, std::string text, int size, Color color,
                    Vec3 at, const char* font) {
    GameObject* object = scene.CreateObject(std::move(name), parent);
    object->transform().localPosition = at;
    auto* label = object->AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->font = font;
    return object;
}

// Three copies make one title: a faint shadow down to the right, a light copy 3 units higher for a
// raised edge, and the dark ink last so it lies on top.
void AddTitle(Scene& scene, GameObject* canvas) {
    constexpr Vec3 kAt{0, 330, 0};
    AddText(scene, canvas, "TitleShadow", "Crumbellia", 100, Rgb(122, 52, 24, 0.35f), kAt + Vec3{5, -8, 0},
            "DejaVuSans-Bold");
    AddText(scene, canvas, "Title", "Crumbellia", 100, Rgb(255, 250, 240), kAt + Vec3{0, 3, 0}, "DejaVuSans-Bold");
    AddText(scene, canvas, "TitleInk", "Crumbellia", 100, Rgb(107, 48, 22), kAt, "DejaVuSans-Bold");
}

void AddCookieRow(Scene& scene, GameObject* canvas) {
    // The size matches the panel's own 700 by 200 view, so its round corners are not stretched.
    GameObject* row = AddImage(scene, canvas, "CookieRow", Picture("panel", PanelSvg()), {700, 200}, {0, 20, 0});
    Game* game = scene.game();
    for (int color = 1; color <= 6; ++color) {
        // Centres six cookies 110 apart: colour 1 is at -275, colour 6 at 275. With a half width
        // of 48 the outer ones reach 323, inside the panel's 350.
        const float x = -275.0f + 110.0f * static_cast<float>(color - 1);
        GameObject* cookie = AddImage(scene, row, "Cookie" + std::to_string(color),
                                      Picture("cookie" + std::to_string(color), CookieSvg(color)), {96, 96},
                                      {x, -10, 0});
        // A scene without a game has no tweens to run, so its cookies are still placed but stay at
        // rest.
        if (!game) continue;
        // Each cookie rises a moment after its left neighbour: a slow wave.
        game->tweens().Start(Tween::MoveBy(cookie, {0, 22, 0}, 0.9f)
                                 .Name("Bob")
                                 .Ease("easeInOutSine")
                                 .Delay(0.15f * static_cast<float>(color - 1))
                                 .Loop(LoopType::PingPong));
    }
}

}  // namespace

void BuildPlaceholderScene(Scene& scene) {
    // The backdrop has to be the canvas's first child, or it would cover what is added before it.
    GameObject* canvas = scene.CreateObject("Canvas");
    // Larger than the reference canvas, so no window shape shows its edge.
    AddImage(scene, canvas, "Backdrop", Picture("backdrop", BackdropSvg()), {1600, 2880}, {0, 0, 0});
    AddTitle(scene, canvas);
    AddCookieRow(scene, canvas);
    AddText(scene, canvas, "ComingSoon", "Board coming soon", 38, Rgb(138, 79, 44), {0, -230, 0}, "DejaVuSans");
}

}  // namespace crumb
