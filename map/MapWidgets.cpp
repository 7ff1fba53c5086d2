/*
 * Builds popup frames, message ribbons and the fitted canvas out of scene objects and components,
 * and keeps no state of its own between calls. The scene itself is the memory: a showing ribbon is
 * found again by its object name, and the canvas by the scaler it already carries. A ribbon ends
 * either through its timer routine or through its button, whichever comes first.
 */
#include "map/MapWidgets.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/AnimatedButton.h"
#include "ui/CameraSize.h"
#include "ui/TextWrap.h"
#include "ui/Popup.h"
#include "ui/TouchRouter.h"
#include "ui/UICanvas.h"

#include <algorithm>

namespace crumb {
namespace {

constexpr float kToastSeconds = 2.6f;
constexpr float kToastHeight = 120.0f;
constexpr float kToastLineHeight = 36.0f;

// Takes the ribbon away after a while; a touch takes it away at once.
class ToastTimer : public Component {
protected:
    void Start() override { StartRoutine(Expire()); }

private:
    Routine Expire(RoutineName = "Toast.Expire") {
        co_await WaitSeconds(kToastSeconds);
        Destroy(&gameObject());
    }
};

}  // namespace

GameObject& PopupFrame(Scene& scene, ObjectHandle parent, const char* name, const std::string& title, Vec2 size) {
    GameObject* root = scene.CreateObject(name, parent.Get());
    // The root is still inactive on return, so the caller adds its own parts and then activates
    // it.
    root->SetActive(false);
    AddPopupFrame(scene, *root, *root->AddComponent<Popup>(), title, size);
    return *root;
}

AnimatedButton& CloseButtonOf(GameObject& popupRoot) {
    return *popupRoot.FindChild("CloseButton")->GetComponent<AnimatedButton>();
}

void ShowToast(Scene& scene, const std::string& text) {
    Log().info("Message shown: {}", text);
    GameObject& canvas = FindOrCreateCanvas(scene);
    if (GameObject* old = scene.Find(kToastName)) {
        // Giving up the name first keeps a lookup of kToastName from finding the leaving ribbon
        // instead of the new one.
        old->SetName("ToastLeaving");
        Destroy(old);
    }
    // A long message (a login error names the server and what went wrong)
    // goes on as many lines as it needs, the ribbon growing to hold them.
    const std::string lines = WrapWords(text, kToastLineLength);
    const auto count = static_cast<float>(std::count(lines.begin(), lines.end(), '\n') + 1);
    // One line needs 36 + 48 = 84 and two need 120, so both get the minimum of 120; three lines
    // grow the ribbon to 156.
    const float height = std::max(kToastHeight, kToastLineHeight * count + 48.0f);
    Image& ribbon = AddImage(scene, canvas, kToastName, "UI/Map/toast", {640, height}, {0, -120});
    ribbon.gameObject().SetAsLastSibling();
    AddText(scene, ribbon.gameObject(), "Text", lines, 30, {0, 2});
    ribbon.gameObject().AddComponent<ToastTimer>();
    // The listener holds a handle, not a pointer, and checks it before destroying the ribbon.
    ribbon.gameObject().AddComponent<AnimatedButton>()->AddListener([toast = ObjectHandle(&ribbon.gameObject())] {
        if (GameObject* shown = toast.Get()) Destroy(shown);
    });
}

std::string LoginOutcomeText(const std::string& error) {
    // An empty error means the player cancelled, which is not logged as a failure.
    if (error.empty()) return "Login cancelled";
    Log().warn("Login failed: {}", error);
    return "Login failed. Check your connection and try again.";
}

float VisibleCanvasHalfHeight(const Game& game, float matchWidthOrHeight) {
    const ScreenSize screen = const_cast<Game&>(game).backend().Screen();
    // Without a usable screen size, half the reference height stands in.
    if (screen.width <= 0 || screen.height <= 0) return kCanvasReference.y * 0.5f;
    // Canvas coordinates start from the middle, so the y of the screen's corner is the half
    // height.
    return ScreenToCanvas({0.0f, 0.0f}, screen, matchWidthOrHeight).y;
}

GameObject& AddFittedCanvas(Scene& scene) {
    GameObject& canvas = FindOrCreateCanvas(scene);
    // Repeated calls on the same canvas add the scaler and its fit only once.
    if (!canvas.GetComponent<UICanvasScaler>()) {
        auto* scaler = canvas.AddComponent<UICanvasScaler>();
        auto* fit = canvas.AddComponent<CanvasScalerFit>();
        fit->canvasScaler = scaler;
    }
    return canvas;
}

}  // namespace crumb
