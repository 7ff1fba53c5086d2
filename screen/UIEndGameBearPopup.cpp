/*
 * Runs the bear popup's sparkles, the presses of the in-level settings popup and the button that
 * opens it. SettingsClick asks the board first, and closing tells the board before the popup
 * itself is closed. GoToMap and Replay both call SpendAttemptLife before the fade to the map
 * begins; Replay also leaves a level number in Configure::autoPopup.
 */
#include "screen/UIEndGameBearPopup.h"

#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "progress/AudioManager.h"
#include "ui/PopupOpener.h"
#include "ui/Popup.h"
#include "ui/Transition.h"
#include "screen/UIBoard.h"
#include "screen/UILosePopup.h"

namespace crumb {

Routine UIEndGameBearPopup::PlayParticle(RoutineName) {
    co_await WaitSeconds(0.25f);
    // Places are drawn with repetition, so the default six bursts over the five places
    // BuildBearPopup adds use at least one place twice. The test for an empty list keeps Range
    // from being given an upper bound of -1.
    for (int n = 0; n < _numParticle && !_listParticlePos.empty(); ++n) {
        const int pick = CosmeticRandom().Range(0, static_cast<int>(_listParticlePos.size()) - 1);
        GameObject* place = _listParticlePos[static_cast<std::size_t>(pick)].Get();
        if (Game* game = scene().game(); game && place) {
            const ObjectHandle burst = game->resources().Instantiate(Configure::StarExplode(), scene(), place);
            if (GameObject* effect = burst.Get()) effect->transform().localPosition = {};
        }
        if (AudioManager* audio = AudioManager::instance.Get()) audio->BombExplodeAudio();
        co_await WaitSeconds(0.3f);
    }
}

void UISettingsPopup::Start() {
    if (Text* text = lifeNotice.Get()) text->text = AttemptCostsALife(scene()) ? kCostsALife : kCostsNothing;
}

void UISettingsPopup::GoToMap() {
    ButtonClickAudio();
    SpendAttemptLife(scene());
    if (SceneTransition* fade = toMap.Get()) fade->PerformTransition(true);
}

void UISettingsPopup::Replay() {
    ButtonClickAudio();
    SpendAttemptLife(scene());
    if (Configure::instance) {
        // A level of 0 falls back to the level loader's, and to 0 when there is no loader either.
        Configure::instance->autoPopup = level != 0 ? level : (LevelLoader::instance ? LevelLoader::instance->level : 0);
    }
    if (SceneTransition* fade = toMap.Get()) fade->PerformTransition(true);
}

void UISettingsPopup::CloseButtonClick() {
    ButtonClickAudio();
    if (UIBoard* link = UIBoard::Find(scene())) link->board->CloseSettings();
    if (Popup* popup = GetComponent<Popup>()) popup->Close();
}

// AudioManager.ButtonClickAudio plays the same clip under the same switch.
void UISettingsPopup::ButtonClickAudio() { ButtonClickSound(); }

bool UISettings::SettingsClick() {
    UIBoard* link = UIBoard::Find(scene());
    if (!link || link->board->state != GAME_STATE::WAITING_USER_SWAP) return false;
    // The board opens "SettingPopup" through its popup service and refuses
    // while a move is still being resolved.
    if (!link->board->OpenSettings()) return false;
    ButtonClickSound();
    // OpenSettings may already have made the popup; the opener acts only when no clone is in the
    // scene, so one press does not stack two.
    if (PopupOpener* opener = settingsPopup.Get(); opener && !scene().Find("SettingPopup(Clone)")) opener->OpenPopup();
    return true;
}

}  // namespace crumb
