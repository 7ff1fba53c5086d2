/*
 * Runs the buttons of the popup shown after a loss and the bookkeeping of what they cost. Both
 * ways to go on, coins or video, first check that the board stands lost and end in Continue, which
 * hands out the moves and closes the popup. Both ways out call SpendAttemptLife before the
 * transition starts. The moved and lifeSpent flags on the scene's UIBoard decide whether a life is
 * due.
 */
#include "screen/UILosePopup.h"

#include "board/Board.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "engine/Scene.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "progress/AudioManager.h"
#include "progress/GameData.h"
#include "progress/Lives.h"
#include "ui/PopupOpener.h"
#include "ui/Transition.h"
#include "screen/UIBoard.h"
#include "screen/UIHelp.h"
#include "model/UIServices.h"

namespace crumb {

// A refused press leaves last_ alone, so the second runs from the last accepted press: of presses
// at 0.0, 0.6 and 1.1 seconds, the first and third count. pressed_ lets the very first press
// through even while the clock is below one second.
bool UIPressGuard::Accept(GameUnits now) {
    if (pressed_ && now - last_ < static_cast<GameUnits>(kSeconds * kUnitsPerSecond)) return false;
    pressed_ = true;
    last_ = now;
    return true;
}

void ButtonClickSound() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->ButtonClickAudio();
}

bool AttemptCostsALife(const Scene& scene) {
    const UIBoard* link = UIBoard::Find(scene);
    return link && link->moved && !link->lifeSpent;
}

void SpendAttemptLife(Scene& scene) {
    UIBoard* link = UIBoard::Find(scene);
    Configure* configure = Configure::instance;
    if (!link || !configure || link->lifeSpent || !link->moved) return;
    // Set before the life is taken, so a later call for the same attempt returns at the check
    // above.
    link->lifeSpent = true;
    SpendLife(*configure, GamePreferences(), CurrentWallClock());
    Log().info("A life was spent on the level; {} left", configure->life);
}

GameData* UILosePopup::Data() const { return gameData ? gameData : GameData::instance; }

int UILosePopup::KeepPlayingCost() const { return Configure::instance ? Configure::instance->keepPlayingCost : 0; }

void UILosePopup::Start() {
    if (level == 0 && LevelLoader::instance) level = LevelLoader::instance->level;
    if (Text* text = coinText.Get()) text->text = std::to_string(Data() ? Data()->GetPlayerCoin() : 0);
    if (Text* text = keepCost.Get()) text->text = std::to_string(KeepPlayingCost());
}

void UILosePopup::KeepButtonClick() {
    if (!keepGuard_.Accept(scene().time().now())) return;
    ButtonClickSound();
    GameData* data = Data();
    if (!data) {
        Log().error("LosePopup: no game data; keep playing is skipped");
        return;
    }
    // Checked before any coin is touched, so a press while the board is not lost costs nothing.
    if (!CanContinue(scene())) {
        Log().warn("LosePopup: the level is not lost; keep playing is skipped");
        return;
    }
    const int cost = KeepPlayingCost();
    // Having exactly the cost is enough: at a cost of 10, 10 coins pay and 9 lead to the shop or
    // the notice.
    if (data->GetPlayerCoin() < cost) {
        PopupOpener* shop = shopPopup.Get();
        if (shop && shop->OpenPopup()) return;
        if (Text* text = notice.Get()) {
            text->text = "You need " + std::to_string(cost) + " coins to keep playing";
            text->gameObject().SetActive(true);
        }
        return;
    }
    if (AudioManager* audio = AudioManager::instance.Get()) audio->CoinPayAudio();
    if (!data->SavePlayerCoin(data->GetPlayerCoin() - cost)) {
        // The coins were not taken for good: no moves for them either.
        Log().error("LosePopup: the coins could not be saved; keep playing is skipped");
        return;
    }
    Continue(scene());
}

void UILosePopup::SkipButtonClick() {
    if (!videoGuard_.Accept(scene().time().now())) return;
    ButtonClickSound();
    if (!ads || !CanContinue(scene())) return;
    // The callback holds the scene, not this popup, and Continue is static, so granting the moves
    // needs nothing from the popup object.
    Scene* where = &scene();
    ads->ShowRewardBasedVideo([where] { UILosePopup::Continue(*where); }, {});
}

bool UILosePopup::CanContinue(const Scene& scene) {
    const UIBoard* link = UIBoard::Find(scene);
    return link && link->board && link->board->Lost();
}

void UILosePopup::Continue(Scene& scene) {
    if (UIBoard* link = UIBoard::Find(scene); link && link->board) link->board->ContinueAfterLoss(kContinueMoves);
    // A level lost while its tutorial still ran goes on without it: a step
    // would keep allowing only a swap the pieces no longer make.
    if (UIHelp* help = UIHelp::instance; help && help->help) {
        help->step = 0;
        help->SelfDisactive();
    }
    ClosePopup(scene, kCloneName);
}

void UILosePopup::ReplayButtonClick() {
    ButtonClickSound();
    SpendAttemptLife(scene());
    // Stored before the transition starts. ExitButtonClick leaves autoPopup as it is, which is the
    // only difference between the two.
    if (Configure::instance) Configure::instance->autoPopup = level;
    if (SceneTransition* fade = toMap.Get()) fade->PerformTransition(true);
}

void UILosePopup::ExitButtonClick() {
    ButtonClickSound();
    SpendAttemptLife(scene());
    if (SceneTransition* fade = toMap.Get()) fade->PerformTransition(true);
}

}  // namespace crumb
