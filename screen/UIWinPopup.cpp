/*
 * Fills in and runs the popup for a won level. Start writes the texts, hides the stars and
 * buttons, and starts a timed routine that reveals the stars, calls the board's ad hook and brings
 * the buttons back. Stars and score are read from the scene's UIBoard when needed, not copied
 * here. Replay, GoToMap and MapAutoPopup steer the map through the shared Configure::autoPopup and
 * the transition, while sharing reports back later through a callback.
 */
#include "screen/UIWinPopup.h"

#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "model/Settings.h"
#include "progress/AudioManager.h"
#include "screen/UIBoard.h"
#include "ui/Transition.h"
#include "ui/UICanvas.h"
#include "screen/UITop.h"

#include <fmt/format.h>

#include <algorithm>

namespace crumb {
namespace {

constexpr int kMissionFacebook = 52;  // the daily mission of a shared win

void Star1Sound() { if (AudioManager* audio = AudioManager::instance.Get()) audio->Star1Audio(); }
void Star2Sound() { if (AudioManager* audio = AudioManager::instance.Get()) audio->Star2Audio(); }
void Star3Sound() { if (AudioManager* audio = AudioManager::instance.Get()) audio->Star3Audio(); }

void SetShown(Handle<Image> image, bool shown) {
    if (Image* picture = image.Get()) picture->gameObject().SetActive(shown);
}

}  // namespace

void UIWinPopup::Start() {
    // A level or cake set before Start wins; 0 means unset. Without a loader the level stays 0 and
    // the cake becomes 1.
    if (level == 0 && LevelLoader::instance) level = LevelLoader::instance->level;
    if (cakeNumber == 0) cakeNumber = LevelLoader::instance ? LevelLoader::instance->cake : 1;
    const Board* board = UIBoard::Find(scene()) ? UIBoard::Find(scene())->board : nullptr;

    if (Text* text = levelText.Get()) text->text = "Level " + std::to_string(level);
    SetShown(star1, false);
    SetShown(star2, false);
    SetShown(star3, false);
    // The routine's first step is a one-second wait and showing the buttons is its last, so hiding
    // them on the next line holds until the stars are done.
    StartRoutine(ShowStars());
    ShowButtons(false);

    const Configure* configure = Configure::instance;
    int bonus = 0;
    if (board && board->isNewStar && configure) {
        // Indexed by stars, so no star gives 0 and two stars give bonus2Star; the clamp keeps the
        // index inside the four entries. The figure is just displayed, no coins are added here.
        const int bonuses[] = {0, configure->bonus1Star, configure->bonus2Star, configure->bonus3Star};
        bonus = bonuses[std::clamp(board->star, 0, 3)];
    }
    if (Text* text = bonusText.Get()) text->text = std::to_string(bonus);
    if (Text* text = scoreText.Get()) text->text = "Score: " + std::to_string(Score());
    if (Image* picture = cake.Get()) picture->picture = PictureOf(scene(), UITop::CakeSprite(cakeNumber, 4));
    const int maxLevel = configure ? configure->maxLevel : 100;
    if (level == maxLevel) {
        if (Text* text = buttonText.Get()) text->text = "Close";
    }
}

int UIWinPopup::Stars() const {
    const UIBoard* link = UIBoard::Find(scene());
    return link ? link->board->star : 0;
}

int UIWinPopup::Score() const {
    const UIBoard* link = UIBoard::Find(scene());
    return link ? link->board->score : 0;
}

void UIWinPopup::ShowButtons(bool shown) {
    // Switches the label's parent, so the whole button goes and not just its text.
    for (Handle<Text> label : {buttonText, buttonShare}) {
        Text* text = label.Get();
        if (text && text->gameObject().parent()) text->gameObject().parent()->SetActive(shown);
    }
    for (ObjectHandle button : {replayButton, mapButton}) {
        if (GameObject* object = button.Get()) object->SetActive(shown);
    }
}

void UIWinPopup::Replay() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->ButtonClickAudio();
    // Set before the transition starts, so the map finds the level to reopen.
    if (Configure* configure = Configure::instance) configure->autoPopup = level;
    if (SceneTransition* fade = toMap.Get()) fade->PerformTransition(true);
}

void UIWinPopup::GoToMap() {
    if (AudioManager* audio = AudioManager::instance.Get()) audio->ButtonClickAudio();
    if (SceneTransition* fade = toMap.Get()) fade->PerformTransition(true);
}

void UIWinPopup::ShowStar(Handle<Image> star, void (*sound)()) {
    Image* picture = star.Get();
    if (!picture) return;
    picture->gameObject().SetActive(true);
    sound();
    if (Game* game = scene().game()) {
        const ObjectHandle burst = game->resources().Instantiate(Configure::StarExplode(), scene(), &picture->gameObject());
        // The burst is a child of the star, so a zero local position puts it on the star's own
        // origin.
        if (GameObject* effect = burst.Get()) effect->transform().localPosition = {};
    }
}

Routine UIWinPopup::ShowStars(RoutineName) {
    co_await WaitSeconds(1.0f);
    const int stars = Stars();
    if (stars >= 1) ShowStar(star1, &Star1Sound);
    if (stars >= 2) {
        co_await WaitSeconds(0.5f);
        ShowStar(star2, &Star2Sound);
    }
    if (stars >= 3) {
        co_await WaitSeconds(0.5f);
        ShowStar(star3, &Star3Sound);
    }
    co_await WaitSeconds(1.0f);
    // Looked up again after the waits, because the board may have gone in the meantime.
    if (UIBoard* link = UIBoard::Find(scene()); link && link->showAds) link->showAds();
    co_await WaitSeconds(1.0f);
    ShowButtons(true);
}

// Up to level 10 this holds for 0, 5 and 10, above it for 12, 15, 18 and so on.
bool UIWinPopup::AsksForInterstitial(int level) {
    return (level <= 10 && level % 5 == 0) || (level > 10 && level % 3 == 0);
}

void UIWinPopup::MapAutoPopup() {
    if (AsksForInterstitial(level)) {
        if (ads) ads->ShowInterstitial();
    }
    // Moves on whether or not an ad was asked for: after level 12 the map gets 13.
    if (Configure* configure = Configure::instance) configure->autoPopup = level + 1;
}

std::string UIWinPopup::ShareDescription(int level, int stars) {
    if (stars == 1) {
        return fmt::format("I am a roll! I earned 1 star when completing level {} in Crumbellia! "
                           "Play for free and see how you measure up!", level);
    }
    return fmt::format("I am a roll! I earned {} stars when completing level {} in Crumbellia! "
                       "Play for free and see how you measure up!", stars, level);
}

void UIWinPopup::ShareToFaceBook() {
    const int stars = Stars();
    const std::string base = shareBaseUrl.empty() ? GameSettings().GetString("share", "baseUrl", "") : shareBaseUrl;
    // The keys level, scored and stars are the ones the server's /share.php route reads, so both
    // ends must change together.
    const std::string link = fmt::format("{}share.php?level={}&scored={}&stars={}", base, level, Score(), stars);
    if (!share) {
        Log().info("ShareLink Error: no share dialog");
        return;
    }
    // The dialog may answer after the popup is destroyed; the handle then gives null, where a
    // captured `this` would dangle.
    Handle<UIWinPopup> self = this;
    share->ShareLink(link, "Level " + std::to_string(level), ShareDescription(level, stars),
                     [self](const IShareResult& result) {
                         if (UIWinPopup* popup = self.Get()) popup->ShareCallback(result);
                     });
}

void UIWinPopup::ShareCallback(const IShareResult& result) {
    if (result.cancelled || !result.error.empty()) {
        Log().info("ShareLink Error: {}", result.error);
        return;
    }
    if (!result.postId.empty()) {
        Log().info("{}", result.postId);
        return;
    }
    if (missions) missions->AddProgress(kMissionFacebook, 1, false);
    Log().info("ShareLink success!");
}

}  // namespace crumb
