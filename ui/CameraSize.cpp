/*
 * Fits the view to the screen's shape as components wake: the camera's size, the canvas's match
 * and a sprite's stretch. Each reads the screen or camera once, in Awake, so later changes are not
 * followed.
 */
#include "ui/CameraSize.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "ui/UICanvas.h"

namespace crumb {

// The higher threshold is tested first: a ratio of 2.22 gives 9.8, 2.0 gives 9, and 1.78 keeps
// `current`.
float CameraSize::SizeFor(int width, int height, float current) {
    const float ratio = ScreenRatio(width, height);
    if (ratio >= 2.16f) return 9.8f;
    if (ratio >= 2.0f) return 9.0f;
    return current;
}

void CameraSize::Awake() {
    targetFrameRate = kFrameRate;
    Game* game = scene().game();
    if (!game) return;
    const ScreenSize screen = game->backend().Screen();
    Camera& camera = game->camera();
    camera.orthographicSize = SizeFor(screen.width, screen.height, camera.orthographicSize);
}

float CanvasScalerFit::MatchFor(int width, int height, float current) {
    return ScreenRatio(width, height) <= 1.67f ? 1.0f : current;
}

void CanvasScalerFit::Awake() {
    if (!canvasScaler) canvasScaler = GetComponent<UICanvasScaler>();
    UICanvasScaler* scaler = canvasScaler.Get();
    Game* game = scene().game();
    if (!scaler || !game) return;
    const ScreenSize screen = game->backend().Screen();
    scaler->matchWidthOrHeight = MatchFor(screen.width, screen.height, scaler->matchWidthOrHeight);
}

void ScaleToScreenSize::Awake() {
    transform().localScale = {1, 1, 1};
    const SpriteRenderer* sprite = GetComponent<SpriteRenderer>();
    Game* game = scene().game();
    // A sprite without an area would divide by zero below, so it keeps scale 1.
    if (!sprite || !game || sprite->size.x <= 0.0f || sprite->size.y <= 0.0f) return;
    const Camera& camera = game->camera();
    // orthographicSize is half the height: 9 on a 1080 by 2160 screen gives a view 18 high and 9
    // wide.
    const float viewHeight = 2.0f * camera.orthographicSize;
    const float viewWidth = viewHeight / static_cast<float>(camera.ScreenHeight()) * static_cast<float>(camera.ScreenWidth());
    transform().localScale = {viewWidth / sprite->size.x, viewHeight / sprite->size.y, 1.0f};
}

}  // namespace crumb
