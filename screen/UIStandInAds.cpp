/*
 * Plays pretend ads as a timed overlay in the scene. The overlay object doubles as the busy flag:
 * while one is found by name, a new video is refused with false and a new interstitial is dropped.
 * ShowOverlay hands the duration and callback to a UIStandInVideo, whose routine removes the
 * overlay and then reports back.
 */
#include "screen/UIStandInAds.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "ui/UICanvas.h"

namespace crumb {

bool UIStandInAds::ShowRewardBasedVideo(std::function<void()> rewarded, std::function<void()> closed) {
    if (!videoReady || scene_.Find(kOverlayName)) return false;
    (void)closed;  // the stand-in always plays to the end
    ShowOverlay("Video playing...", videoSeconds, std::move(rewarded));
    return true;
}

void UIStandInAds::ShowInterstitial() {
    if (scene_.Find(kOverlayName)) return;
    ShowOverlay("Advertisement", interstitialSeconds, {});
}

void UIStandInAds::ShowOverlay(const char* caption, float seconds, std::function<void()> done) {
    GameObject& canvas = FindOrCreateCanvas(scene_);
    GameObject* overlay = scene_.CreateObject(kOverlayName, &canvas);
    overlay->SetAsLastSibling();
    Image& cover = AddImage(scene_, *overlay, "Cover", WhitePixelPicture(), {900.0f, 1400.0f}, {});
    cover.color = {0.05f, 0.05f, 0.08f, 0.92f};
    AddText(scene_, *overlay, "Caption", caption, 44, {0.0f, 0.0f});
    UIStandInVideo* video = overlay->AddComponent<UIStandInVideo>();
    video->seconds = seconds;
    video->done = std::move(done);
}

void UIStandInVideo::Start() { StartRoutine(Play()); }

Routine UIStandInVideo::Play(RoutineName) {
    co_await WaitSeconds(seconds);
    // Moved into a local first, so the callback no longer depends on the component that goes away
    // with the overlay. It is empty for an interstitial, hence the check before the call.
    const std::function<void()> finished = std::move(done);
    crumb::Destroy(&gameObject());
    if (finished) finished();
}

}  // namespace crumb
