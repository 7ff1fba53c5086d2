/*
 * Keeps the player's answer about personalised ads as one integer preference and builds the popup
 * that asks for it. RegisterPopup hands the catalogue a builder function, not a finished object;
 * the builder lays out the texts and two buttons. Both buttons go through
 * UIAdConsentPopup::Answer, which closes the popup and passes the choice to the `answered`
 * callback. The popup does not store the choice itself, so the code behind `answered` has to call
 * Write if it is to be remembered.
 */
#include "ads/AdConsent.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Preferences.h"
#include "engine/ResourceCatalogue.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/AnimatedButton.h"
#include "ui/Popup.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

namespace crumb {
namespace {

constexpr Color kBrown{0.36f, 0.2f, 0.1f, 1.0f};

AnimatedButton& AddWideButton(Scene& scene, GameObject& parent, const char* name, const char* picture,
                              const char* label, Vec2 at) {
    Image& image = AddImage(scene, parent, name, picture, {420, 112}, at);
    // White on the button's bright colour needs the dark rim to read.
    Outlined(AddText(scene, image.gameObject(), "Text", label, 32, {0, 4}));
    return *image.gameObject().AddComponent<AnimatedButton>();
}

ObjectHandle BuildConsentPopup(Scene& scene, ObjectHandle parent) {
    GameObject* root = scene.CreateObject("ConsentPopup", parent.Get());
    // Inactive while it is put together, and switched on again once both buttons have their
    // listeners.
    root->SetActive(false);
    root->AddComponent<Popup>();
    UIAdConsentPopup* popup = root->AddComponent<UIAdConsentPopup>();
    AddImage(scene, *root, "Frame", "UI/Popup/frame", {640, 800}, {0, 0});
    AddImage(scene, *root, "Ribbon", "UI/Popup/ribbon", {560, 120}, {0, 380});
    Outlined(AddText(scene, *root, "Title", "Your ads", 46, {0, 392}), 4.0f);
    AddText(scene, *root, "Question",
            "Crumbellia is free because\nit shows ads.\n\nMay our ad partner use\nwhat it knows about you\n"
            "to choose ads you may like?\n\nYou can play either way.",
            30, {0, 110}, kBrown);
    // The listeners hold a handle, not a raw pointer, so a tap that comes after the popup is gone
    // does nothing.
    Handle<UIAdConsentPopup> self = popup;
    AddWideButton(scene, *root, "AllowButton", "UI/Buttons/wide_green", "Yes, personalise", {0, -170})
        .AddListener([self] { if (self) self->Answer(true); });
    AddWideButton(scene, *root, "DeclineButton", "UI/Buttons/wide_orange", "No, thank you", {0, -300})
        .AddListener([self] { if (self) self->Answer(false); });
    root->SetActive(true);
    return root;
}

}  // namespace

AdConsent::Answer AdConsent::Read(const Preferences& store) {
    if (!store.HasKey(kPreferenceKey)) return Answer::NotAsked;
    // A stored value other than 1 counts as a refusal: 0 and 2 both read as Declined.
    return store.GetInt(kPreferenceKey, 0) == 1 ? Answer::Granted : Answer::Declined;
}

void AdConsent::Write(Preferences& store, bool granted) { store.SetInt(kPreferenceKey, granted ? 1 : 0); }

void AdConsent::RegisterPopup(ResourceCatalogue& resources) {
    if (!resources.Has(kPopupPath)) resources.Register(kPopupPath, {BuildConsentPopup, {}});
}

void UIAdConsentPopup::Answer(bool granted) {
    // A second tap while the popup is closing is dropped, so `answered` runs at most once.
    if (done_) return;
    done_ = true;
    // Closing first: what the answer lets show no longer waits for the prompt.
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
    if (answered) answered(granted);
}

}  // namespace crumb
