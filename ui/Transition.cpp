/*
 * Runs the fade as a routine on an object under a canvas kept across scene loads, so it can carry
 * on after the old scene is replaced. LoadLevel makes or reuses that canvas through a static
 * handle; Fade covers the screen, optionally loads the scene, uncovers it and destroys the canvas.
 */
#include "ui/Transition.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "model/Configure.h"
#include "ui/UICanvas.h"

namespace crumb {

ObjectHandle Transition::m_canvas;

void Transition::LoadLevel(Scene& scene, std::string level, float duration, Color color, bool loadScene) {
    if (!m_canvas) {
        // Inside this class kCanvasName is "TransitionCanvas"; the class constant hides the
        // "Canvas" one from UICanvas.h.
        GameObject* canvas = scene.CreateObject(kCanvasName);
        scene.DontDestroyOnLoad(canvas);
        m_canvas = canvas;
    }
    GameObject* object = scene.CreateObject(kObjectName, m_canvas.Get());
    Transition* transition = object->AddComponent<Transition>();
    transition->StartRoutine(transition->Fade(std::move(level), duration, color, loadScene));
}

void Transition::SetOpacity(ObjectHandle object, float opacity) const {
    if (!object) return;
    for (Image* image : object->GetComponents<Image>()) image->color.a = opacity;
}

Routine Transition::Fade(std::string level, float duration, Color color, bool loadScene, RoutineName) {
    GameObject* canvas = m_canvas.Get();
    if (!canvas) co_return;
    GameObject* overlay = scene().CreateObject(kOverlayName, canvas);
    // As first child it draws beneath the loading picture and the tip.
    overlay->SetAsFirstSibling();
    Image* cover = overlay->AddComponent<Image>();
    cover->picture = WhitePixelPicture();
    cover->size = {900.0f, 1400.0f};
    cover->color = color;
    cover->color.a = 0.0f;
    m_overlay = overlay;
    if (Game* game = scene().game()) {
        loading_ = game->resources().Instantiate(Configure::LoadingImage(), scene(), canvas);
        tip_ = game->resources().Instantiate(Configure::LoadRandomTut(CosmeticRandom().Range(0, 7)), scene(), canvas);
    }
    SetOpacity(loading_, 0.0f);

    const float half = duration * 0.5f;
    float t = 0.0f;
    while (t < half) {
        co_await NextFrame{};
        t += scene().time().deltaTime();
        SetOpacity(m_overlay, t / half);
        SetOpacity(loading_, t / half);
    }
    // The last step can overshoot, and a zero duration skips the loop, so full cover is set
    // explicitly.
    SetOpacity(m_overlay, 1.0f);
    // Leaves the canvas and its handle alive, so the next LoadLevel draws on the same canvas.
    if (!loadScene) co_return;

    if (Game* game = scene().game()) game->scenes().LoadScene(level);
    if (GameObject* tip = tip_.Get()) tip->SetActive(false);
    t = 0.0f;
    while (t < half) {
        co_await NextFrame{};
        t += scene().time().deltaTime();
        SetOpacity(m_overlay, 1.0f - t / half);
        SetOpacity(loading_, 1.0f - t / half);
    }
    SetOpacity(m_overlay, 0.0f);
    co_await NextFrame{};
    co_await EndOfFrame{};
    if (GameObject* done = m_canvas.Get()) crumb::Destroy(done);
    // Cleared so the next LoadLevel creates a new canvas.
    m_canvas.Reset();
}

void SceneTransition::PerformTransition(bool loadScene) {
    Transition::LoadLevel(this->gameObject().scene(), scene, duration, color, loadScene);
}

}  // namespace crumb
