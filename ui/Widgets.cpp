/*
 * Assembles buttons, labels and popup frames from the canvas helpers. A frame's pieces are added
 * back to front, since later siblings draw over earlier ones, and its close button is wired to the
 * popup here.
 */
#include "ui/Widgets.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/AudioManager.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/UICanvas.h"

namespace crumb {

AnimatedButton& AddButton(Scene& scene, GameObject& parent, std::string name, std::string picture, Vec2 size, Vec2 at) {
    Image& image = AddImage(scene, parent, std::move(name), std::move(picture), size, at);
    return *image.gameObject().AddComponent<AnimatedButton>();
}

Text& AddLabel(Scene& scene, GameObject& parent, std::string text, int fontSize, Vec2 at) {
    return Outlined(AddText(scene, parent, "Text", std::move(text), fontSize, at));
}

AnimatedButton& AddPopupFrame(Scene& scene, GameObject& root, Popup& popup, const std::string& title, Vec2 size,
                              std::function<void()> onClose) {
    AddImage(scene, root, "Frame", "UI/Popup/frame", size, {0, 0});
    // Measured from the frame's centre: for a 600 x 800 frame top is 400, putting the ribbon at y
    // 380 and the close button at (260, 360).
    const float top = size.y * 0.5f;
    AddImage(scene, root, "Ribbon", "UI/Popup/ribbon", {560, 120}, {0, top - 20});
    Outlined(AddText(scene, root, "Title", title, 46, {0, top - 8}));
    AnimatedButton& close = AddButton(scene, root, "CloseButton", "UI/Buttons/close", {96, 96},
                                      {size.x * 0.5f - 40, top - 40});
    // A handle, since `onClose` may destroy the popup before Close is reached; it then reads as
    // null.
    const Handle<Popup> self = &popup;
    close.AddListener([self, onClose = std::move(onClose)] {
        ClickSound();
        if (onClose) onClose();
        if (Popup* shown = self.Get()) shown->Close();
    });
    return close;
}

void ClickSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->ButtonClickAudio();
}

}  // namespace crumb
