/*
 * Drives the top bar's level, score, moves, star bar and pause button. Awake copies the starting
 * numbers into the widgets, and Start launches the routine that keeps the pause button in step
 * with the board. Later calls set the new state at once where they can and leave the gradual
 * changes to routines. Those routines fetch their widgets through handles again after each wait,
 * so a widget that has gone is skipped.
 */
#include "screen/UITop.h"

#include "board/Board.h"
#include "engine/Game.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/TweenRunner.h"
#include "level/LevelLoader.h"
#include "model/Configure.h"
#include "screen/UIBoard.h"
#include "ui/AnimatedButton.h"
#include "ui/UICanvas.h"

#include <cmath>
#include <string>

namespace crumb {

// The values are matched by position, so their order must follow the field order of UITopLevel.
UITopLevel UITopLevel::From(const LevelLoader& level, const Configure& configure) {
    return {level.level, level.moves, level.score1Star, level.score2Star, level.score3Star, level.cake,
            configure.beginFiveMoves, configure.plusMoves};
}

// Cake 2 at stage 3 gives "cake_2_3". Stage 1 is the starting look, and stars one to three bring
// stages 2 to 4.
std::string UITop::CakeSprite(int cake, int stage) {
    return Configure::Cake("cake_" + std::to_string(cake) + "_" + std::to_string(stage));
}

void UITop::Awake() {
    if (Text* text = levelText.Get()) text->text = "Level " + std::to_string(level_.level);
    if (Text* text = scoreText.Get()) text->text = "0";
    // With the booster, 20 moves and a plusMoves of 5 start the level at 25.
    moves = level_.moves + (level_.beginFiveMoves ? level_.plusMoves : 0);
    ShowMoves();
    star1 = level_.score1Star;
    star2 = level_.score2Star;
    star3 = level_.score3Star;
    if (Image* bar = progess.Get()) bar->SetFillAmount(0.0f);
    if (Image* picture = cake.Get()) picture->picture = PictureOf(scene(), CakeSprite(level_.cake, 1));
}

void UITop::Start() {
    if (pauseButton) StartRoutine(FollowPauseAvailable());
}

// ---- Pause button ----

bool UITop::PauseAvailable(const Board& board) {
    return board.state == GAME_STATE::WAITING_USER_SWAP && !board.lockSwap && board.matching == 0;
}

bool UITop::PauseAvailableNow() const {
    const UIBoard* link = UIBoard::Find(scene());
    return link && PauseAvailable(*link->board);
}

// Sleeps for as long as the answer equals the one just shown, so the button is touched only when
// availability flips. The lambda copies that answer to compare against.
Routine UITop::FollowPauseAvailable(RoutineName) {
    for (;;) {
        const bool available = PauseAvailableNow();
        ShowPauseAvailable(available);
        co_await WaitWhileState([this, available] { return PauseAvailableNow() == available; });
    }
}

void UITop::ShowPauseAvailable(bool available) {
    AnimatedButton* button = pauseButton.Get();
    if (!button) return;
    button->interactable = available;
    if (Image* image = button->GetComponent<Image>()) image->color = available ? Color::White() : kUnavailable;
}

// ---- Score ----

void UITop::UpdateScoreAmount(int score) { StartRoutine(StartUpdateScore(score)); }

Routine UITop::StartUpdateScore(int target, RoutineName) {
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Counting from 100 to 300 over 0.5 seconds, the label reads 200 at 0.25. A duration of
        // zero skips the loop and shows the target at once.
        const float share = elapsed / duration;
        const int shown = static_cast<int>(static_cast<float>(start) + (static_cast<float>(target - start)) * share);
        if (Text* text = scoreText.Get()) text->text = std::to_string(shown);
        co_await NextFrame{};
        elapsed += scene().time().deltaTime();
    }
    // Moved only here, at the end; the exact target is then written because the last frame of the
    // loop stops short of it.
    start = target;
    if (Text* text = scoreText.Get()) text->text = std::to_string(target);
}

// ---- Star bar ----

float UITop::FillFor(int score) const {
    // A range whose thresholds coincide is empty and never entered, so no
    // division below sees a zero width.
    if (score >= star3) return progress3;
    if (score >= star2) {
        // With stars at 100, 200 and 400, a score of 300 is halfway through this range: 0.66 + 0.5
        // * 0.34 = 0.83.
        return progress2 + static_cast<float>(score - star2) / static_cast<float>(star3 - star2) * (progress3 - progress2);
    }
    if (score >= star1) {
        return progress1 + static_cast<float>(score - star1) / static_cast<float>(star2 - star1) * (progress2 - progress1);
    }
    return static_cast<float>(score) / static_cast<float>(star1) * progress1;
}

// The greeting flags make each star celebrate once, however often the score is reported within its
// range. The bar itself moves on every call.
void UITop::UpdateProgressBar(int score) {
    // Only the range the score lands in is celebrated; a skipped star keeps
    // its grey mark.
    if (score >= star3) {
        if (!greeting3) Celebrate(greeting3, 4, progressStar3);
    } else if (score >= star2) {
        if (!greeting2) Celebrate(greeting2, 3, progressStar2);
    } else if (score >= star1) {
        if (!greeting1) Celebrate(greeting1, 2, progressStar1);
    }
    progress = FillFor(score);
    StartRoutine(StartUpdateProgress(progress));
}

// The flag is passed by reference and set first, so the next score report finds this star already
// handled. The cake changes even without a game; only the punch needs its tween runner.
void UITop::Celebrate(bool& greeting, int cakeStage, Handle<Image> star) {
    greeting = true;
    if (Image* picture = cake.Get()) {
        picture->picture = PictureOf(scene(), CakeSprite(level_.cake, cakeStage));
        if (Game* game = scene().game()) {
            game->tweens().Start(Tween::PunchScale(&picture->gameObject(), {0.5f, 0.5f, 0.0f}, 2.0f).Name("CakePunch"));
        }
    }
    StartRoutine(Star2Gold(star));
}

Routine UITop::StartUpdateProgress(float target, RoutineName) {
    Image* bar = progess.Get();
    // Read from the bar, not from progress, which already holds the new target; the fill therefore
    // moves on from where it stands now.
    const float from = bar ? bar->fillAmount() : 0.0f;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (Image* shown = progess.Get()) shown->SetFillAmount(from + (target - from) * (elapsed / duration));
        co_await NextFrame{};
        elapsed += scene().time().deltaTime();
    }
    if (Image* shown = progess.Get()) shown->SetFillAmount(target);
}

Routine UITop::Star2Gold(Handle<Image> progressStar, RoutineName) {
    // The same duration as the bar's fill, so the star turns gold about when the bar arrives.
    co_await WaitSeconds(duration);
    if (Image* star = progressStar.Get()) star->picture = PictureOf(scene(), Configure::ProgressGoldStar());
}

// ---- Moves ----

void UITop::DecreaseMoves(bool effect) {
    if (effect) RingAtMoves();
    // Stops at zero, so the label never shows a negative count through this call.
    if (moves >= 1) --moves;
    ShowMoves();
}

void UITop::Set5Moves() {
    RingAtMoves();
    // A fixed five, independent of the plusMoves used by the begin booster.
    moves += 5;
    ShowMoves();
}

void UITop::ShowMoves() {
    if (Text* text = movesText.Get()) text->text = std::to_string(moves);
}

void UITop::RingAtMoves() {
    Game* game = scene().game();
    Text* text = movesText.Get();
    if (!game || !text) return;
    // The label sits in canvas coordinates while the effect is placed in the world, so its
    // position is converted first.
    game->effects().Show(Configure::RingExplosion(), CanvasToWorld(*game, text->gameObject().WorldPosition()));
}

}  // namespace crumb
