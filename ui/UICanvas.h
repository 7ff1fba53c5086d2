#pragma once

#include "engine/Color.h"
#include "engine/Vec.h"

#include <string>
#include <string_view>

namespace crumb {

class Game;
class GameObject;
class Image;
class Scene;
class Text;

// Small helpers the level screen, the popups and the transitions share: the
// canvas they live on, the plain picture that is tinted into a colour, and
// making images and labels in a line.
inline constexpr const char* kCanvasName = "Canvas";
inline constexpr Vec2 kCanvasReference{720.0f, 1280.0f};

// A white picture drawn tinted: the dimming behind popups and the fade cover.
// Registered with the game's textures the first time it is asked for.
const std::string& WhitePixelPicture();

// The object named "Canvas", made at the root when the scene has none.
GameObject& FindOrCreateCanvas(Scene& scene);
// The canvas size: its image's size when it has one, else the reference.
Vec2 CanvasSize(const GameObject& canvas);

// The picture a resource draws: its sprite template's picture, or the path
// itself (pictures are found by resource path) when the catalogue has no
// sprite for it or there is no game.
std::string PictureOf(const Scene& scene, std::string_view resourcePath);

// A child object with an image / a label, placed in canvas units.
Image& AddImage(Scene& scene, GameObject& parent, std::string name, std::string picture, Vec2 size, Vec2 at);
Text& AddText(Scene& scene, GameObject& parent, std::string name, std::string text, int fontSize, Vec2 at,
              Color color = Color::White());

// Gives a label a dark rim so it reads over pictures of any brightness (a
// light label on a light panel or over the board would not).
inline constexpr Color kTextRim{0.24f, 0.12f, 0.05f, 1.0f};
Text& Outlined(Text& text, float width = 3.0f, Color rim = kTextRim);

// Screen height over width, to two decimal places, ties to the even digit.
float ScreenRatio(int width, int height);

}  // namespace crumb

namespace crumb {
// The world point drawn where a canvas point is, for effects and flights
// that must meet the interface (canvas fitted half by width, half by height).
Vec3 CanvasToWorld(const Game& game, Vec3 canvasPoint, float matchWidthOrHeight = 0.5f);
}  // namespace crumb
