/*
 * Passes the board's calls on to the top bar, the target panel and the popup helpers. The bar and
 * the panel are looked up through handles on every call, so once one is gone its updates do
 * nothing.
 */
#include "screen/UIHud.h"

#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "screen/UIBoard.h"
#include "ui/PopupOpener.h"
#include "ui/UICanvas.h"

#include <string>

namespace crumb {

void UIHud::DecreaseMoves(bool effect) {
    // The bonus's moves (with the effect) are not the player's.
    if (!effect) {
        // Set apart from the top bar's update, so the move is recorded even when the bar is gone.
        if (UIBoard* link = UIBoard::Find(game_.scene())) link->moved = true;
    }
    if (UITop* top = top_.Get()) top->DecreaseMoves(effect);
}

void UIHud::Set5Moves() {
    if (UITop* top = top_.Get()) top->Set5Moves();
}

void UIHud::UpdateScoreAmount(int score) {
    if (UITop* top = top_.Get()) top->UpdateScoreAmount(score);
}

void UIHud::UpdateProgressBar(int score) {
    if (UITop* top = top_.Get()) top->UpdateProgressBar(score);
}

void UIHud::UpdateTargetAmount(int target) {
    if (UITarget* targets = targets_.Get()) targets->UpdateTargetAmount(target);
}

Vec3 UIHud::TargetIconPosition(int slot) const {
    UITarget* targets = targets_.Get();
    if (!targets) return {};
    const Handle<Image>* icons[] = {&targets->target1, &targets->target2, &targets->target3, &targets->target4};
    // Slots count from 1, so slot 1 reads icons[0]; anything outside 1 to 4 must leave before the
    // array is indexed.
    if (slot < 1 || slot > 4) return {};
    const Image* icon = icons[slot - 1]->Get();
    if (!icon) return {};
    return CanvasToWorld(game_, icon->gameObject().WorldPosition());
}

// Open takes a bare name and adds the folder, so "WinPopup" becomes
// "Prefabs/PlayScene/Popup/WinPopup". Close and IsOpen use the name as given, so callers pass them
// the one with "(Clone)".
void UIPopups::Open(std::string_view popup) { OpenPopup(scene_, std::string(kFolder) + std::string(popup)); }

void UIPopups::Close(std::string_view cloneName) { ClosePopup(scene_, cloneName); }

bool UIPopups::IsOpen(std::string_view cloneName) const { return scene_.Find(cloneName) != nullptr; }

}  // namespace crumb
