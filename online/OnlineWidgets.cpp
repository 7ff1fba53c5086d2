#include "online/OnlineWidgets.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "progress/AudioManager.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/UICanvas.h"

namespace crumb {

void ClickSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->ButtonClickAudio();
}

AnimatedButton& AddLabelledButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& picture,
                                  Vec2 size, Vec2 at, const std::string& label, int fontSize) {
    Image& image = AddImage(scene, parent, name, picture, size, at);
    AnimatedButton* button = image.gameObject().AddComponent<AnimatedButton>();
    if (!label.empty()) Outlined(AddText(scene, image.gameObject(), "Text", label, fontSize, {0, 4}));
    return *button;
}

Text& AddInk(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int fontSize, Vec2 at) {
    return AddText(scene, parent, name, text, fontSize, at, kOnlineInk);
}

void CloseOwnPopup(GameObject& object) {
    for (GameObject* at = &object; at; at = at->parent())
        if (Popup* popup = at->GetComponent<Popup>()) {
            popup->Close();
            return;
        }
}

GameObject& OpenOnlinePopup(Scene& scene, const std::string& name, const std::string& title, Vec2 size,
                            std::function<void()> onClose) {
    GameObject& canvas = FindOrCreateCanvas(scene);
    GameObject* root = scene.CreateObject(name, &canvas);
    Popup* popup = root->AddComponent<Popup>();
    AddImage(scene, *root, "Frame", "UI/Popup/frame", size, {0, 0});
    const float top = size.y * 0.5f;
    AddImage(scene, *root, "Ribbon", "UI/Popup/ribbon", {560, 120}, {0, top - 20});
    Outlined(AddText(scene, *root, "Title", title, 46, {0, top - 8}));
    AnimatedButton& close = AddLabelledButton(scene, *root, "CloseButton", "UI/Buttons/close", {96, 96},
                                              {size.x * 0.5f - 40, top - 40}, "");
    const Handle<Popup> self = popup;
    close.AddListener([self, onClose = std::move(onClose)] {
        ClickSound();
        if (onClose) onClose();
        if (Popup* shown = self.Get()) shown->Close();
    });
    root->transform().localScale = {0, 0, 0};
    root->SetAsLastSibling();
    popup->Open();
    return *root;
}

std::string WrapText(const std::string& text, std::size_t width) {
    std::string out;
    std::size_t line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::size_t word = end - start;
        if (word > 0) {
            if (line > 0 && line + 1 + word > width) {
                out += '\n';
                line = 0;
            } else if (line > 0) {
                out += ' ';
                ++line;
            }
            out.append(text, start, word);
            line += word;
        }
        start = end + 1;
    }
    return out;
}

}  // namespace crumb
