/*
 * Plays the queued mission toasts through one panel. CheckShow starts a routine that fills the
 * panel from the first waiting slot, waits, marks that slot shown and goes round until nothing
 * waits. ShowMissionToast finds or builds the object under the canvas and then calls CheckShow, so
 * it can be called for every new toast.
 */
#include "daily/PopupDailyMissionComplete.h"

#include "daily/DailyMission.h"
#include "daily/DailyPopupKit.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "ui/UICanvas.h"

#include <fmt/format.h>

namespace crumb {

void PopupDailyMissionComplete::CheckShow() {
    // One routine serves the whole queue: a toast queued meanwhile is picked up by its loop.
    if (showing_) return;
    if (!missions_->Toasts().NextWaiting()) return;
    // Set before StartRoutine, which runs the first step of Show at once.
    showing_ = true;
    gameObject().SetAsLastSibling();
    StartRoutine(Show());
}

Routine PopupDailyMissionComplete::Show(RoutineName) {
    for (;;) {
        const auto idx = missions_->Toasts().NextWaiting();
        if (!idx) break;
        shown_ = *idx;
        if (Image* picture = icon.Get()) picture->picture = daily_ui::MissionIcon(scene(), missions_->GetMissionType(*idx));
        if (Text* text = progressText.Get())
            text->text = fmt::format("{}/{}", missions_->GetProgress(*idx), missions_->GetMissionNum(*idx));
        if (Text* text = description.Get()) text->text = daily_ui::WrapWords(missions_->GetDescription(*idx), 24);
        if (GameObject* shown = panel.Get()) shown->SetActive(true);
        co_await WaitSeconds(kShowSeconds);
        // NextWaiting only peeks, so the slot is marked after its full time; a routine stopped
        // during the wait leaves the toast waiting.
        missions_->Toasts().MarkShown(*idx);
        if (missions_->Toasts().NextWaiting()) continue;
        // The last task toast has gone: the day's sixth mission may be done too.
        int changed = -1;
        const bool allDone = missions_->CheckMissionClearAll(changed);
        // Queues the sixth toast for the next turn of the loop. After that one, a check that
        // changes nothing leaves changed at -1, and the loop ends.
        if (changed >= 0 && allDone) missions_->Toasts().CheckShow(DailyMission::kClearSlot);
    }
    Hide();
}

void PopupDailyMissionComplete::Hide() {
    showing_ = false;
    shown_ = -1;
    // Only the panel is hidden. The root stays active, because StartRoutine refuses an inactive
    // component.
    if (GameObject* shown = panel.Get()) shown->SetActive(false);
}

PopupDailyMissionComplete& ShowMissionToast(Scene& scene, DailyMission& missions) {
    GameObject& canvas = FindOrCreateCanvas(scene);
    GameObject* root = canvas.FindChild(PopupDailyMissionComplete::kObjectName);
    // Built once per canvas; a later call reuses the object, which keeps the missions it was made
    // with.
    if (!root) {
        root = scene.CreateObject(PopupDailyMissionComplete::kObjectName, &canvas);
        auto* toast = root->AddComponent<PopupDailyMissionComplete>(missions);
        Image& back = AddImage(scene, *root, "Panel", "UI/Daily/toast", {600, 150}, {0, 470});
        GameObject& panel = back.gameObject();
        toast->panel = &panel;
        toast->icon = &AddImage(scene, panel, "Icon", "", {100, 100}, {-220, 0});
        toast->description = &AddText(scene, panel, "Description", "", 26, {-150, 18}, daily_ui::kCream);
        toast->description->alignment = TextAlignment::MiddleLeft;
        toast->progressText = &Outlined(AddText(scene, panel, "Progress", "", 30, {-150, -38}, daily_ui::kCream));
        toast->progressText->alignment = TextAlignment::MiddleLeft;
        AddImage(scene, panel, "Tick", "UI/HUD/tick", {72, 72}, {240, 0});
        // Hidden before CheckShow, so an empty queue leaves no blank panel on screen.
        panel.SetActive(false);
    }
    auto* toast = root->GetComponent<PopupDailyMissionComplete>();
    toast->CheckShow();
    return *toast;
}

}  // namespace crumb
