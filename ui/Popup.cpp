/*
 * Runs a popup's life: Open puts a dimming image behind it and grows it, and Close reverses both
 * and destroys the pair after a delay. The scale and the fade are separate named tweens, so that
 * Close can stop each before starting its opposite. Without a game there are no tweens, and end
 * values are set at once where needed.
 */
#include "ui/Popup.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"
#include "model/UIServices.h"
#include "ui/BannerSlot.h"
#include "ui/TopPopup.h"
#include "ui/UICanvas.h"

namespace crumb {
namespace {

// Fades the image's opacity between two shares of its full alpha.
void FadeImage(Scene& scene, ObjectHandle object, float fullAlpha, float from, float to, float seconds) {
    Game* game = scene.game();
    Image* image = object ? object->GetComponent<Image>() : nullptr;
    if (!image) return;
    if (!game) {
        image->color.a = fullAlpha * to;
        return;
    }
    // The tween holds a handle, not the pointer, since the image may be destroyed before the fade
    // ends.
    Handle<Image> target = image;
    // The share multiplies the full alpha: with 0.6, a share of 0.5 gives 0.3.
    game->tweens().Start(Tween::Value(from, to, seconds, [target, fullAlpha](float share) {
        if (Image* faded = target.Get()) faded->color.a = fullAlpha * share;
    }, object).Name("PopupBackgroundFade"));
}

}  // namespace

void Popup::Open() {
    AddBackground();
    // A banner never shows over a popup.
    if (const BannerSlot* banner = BannerSlot::Of(scene()); banner && banner->ads) banner->ads->HideBanner();
    // Returning here leaves the state name empty, which is how Close knows to skip the shrinking.
    if (!hasAnimator) {
        transform().localScale = {1, 1, 1};
        return;
    }
    state_ = "Open";
    if (Game* game = scene().game()) {
        game->tweens().Start(Tween::ScaleTo(&gameObject(), {1, 1, 1}, kOpenSeconds).Ease("easeOutBack").Name("PopupOpen"));
    } else {
        transform().localScale = {1, 1, 1};
    }
}

void Popup::AddBackground() {
    GameObject& canvas = FindOrCreateCanvas(scene());
    GameObject* background = scene().CreateObject(kBackgroundName, &canvas);
    Image* image = background->AddComponent<Image>();
    image->picture = WhitePixelPicture();
    image->size = CanvasSize(canvas);
    image->color = backgroundColor;
    // Starts clear, so the fade below brings the dimming in from nothing.
    image->color.a = 0.0f;
    background->transform().localScale = {1, 1, 1};
    // Directly behind the popup: it takes the popup's place among the
    // canvas's children and pushes the popup one on.
    if (gameObject().parent() == &canvas) background->SetSiblingIndex(gameObject().GetSiblingIndex());
    m_background = background;
    FadeImage(scene(), m_background, backgroundColor.a, 0.0f, 1.0f, kBackgroundInSeconds);
}

void Popup::Close() {
    // Keeps a second call from starting another fade and another DestroyLater.
    if (closing_) return;
    closing_ = true;
    // The map shows its banner again once the last popup goes.
    if (const BannerSlot* banner = BannerSlot::Of(scene()); banner && banner->ads && banner->showWhenBare &&
                                                            !TopPopup(scene()))
        banner->ads->LoadBanner();
    if (state_ == "Open") {
        state_ = "Close";
        if (Game* game = scene().game()) {
            // Otherwise the opening tween could still be growing the scale while the closing one
            // shrinks it.
            game->tweens().Stop(&gameObject(), "PopupOpen");
            game->tweens().Start(Tween::ScaleTo(&gameObject(), {0, 0, 0}, kCloseSeconds).Ease("easeInBack").Name("PopupClose"));
        }
    }
    if (Game* game = scene().game(); game && m_background) game->tweens().Stop(m_background, "PopupBackgroundFade");
    FadeImage(scene(), m_background, backgroundColor.a, 1.0f, 0.0f, kBackgroundOutSeconds);
    StartRoutine(DestroyLater());
}

Routine Popup::DestroyLater(RoutineName) {
    // The 0.5 s wait outlasts both the 0.25 s shrink and the 0.2 s fade.
    co_await WaitSeconds(kDestroyDelay);
    // The background is the canvas's child, not the popup's, so it has to be destroyed separately.
    if (GameObject* background = m_background.Get()) crumb::Destroy(background);
    crumb::Destroy(&gameObject());
}

}  // namespace crumb
