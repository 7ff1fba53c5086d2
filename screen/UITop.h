#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/AnimatedButton.h"

namespace crumb {

class Board;
class Configure;
class LevelLoader;

// The level's numbers as the top bar shows them at the start.
struct UITopLevel {
    int level = 0;
    int moves = 0;
    int score1Star = 0;
    int score2Star = 0;
    int score3Star = 0;
    int cake = 1;
    bool beginFiveMoves = false;  // the begin booster adds plusMoves
    int plusMoves = 5;

    static UITopLevel From(const LevelLoader& level, const Configure& configure);
};

// The top bar: level, score, moves and the star bar with its cake. It only
// displays: the board reports changes and the shown values move only then.
// Count-ups run one frame at a time over `duration` seconds and may overlap;
// each starts from `start`, the value the last finished one ended on.
// The pause button on it looks pressable only while the board would take the
// press (it waits for a swap); meanwhile it is dimmed and lets touches by.
class UITop : public Component {
public:
    explicit UITop(UITopLevel level = {}) : level_(level) {}

    Handle<Text> levelText;
    Handle<Text> scoreText;
    Handle<Text> movesText;
    Handle<Image> progess;
    Handle<Image> cake;
    Handle<Image> progressStar1;
    Handle<Image> progressStar2;
    Handle<Image> progressStar3;
    Handle<AnimatedButton> pauseButton;
    float progress = 0.0f;
    float progress1 = 0.33f;
    float progress2 = 0.66f;
    float progress3 = 1.0f;
    int star1 = 0;
    int star2 = 0;
    int star3 = 0;
    bool greeting1 = false;
    bool greeting2 = false;
    bool greeting3 = false;
    float duration = 0.5f;
    int start = 0;
    int moves = 0;

    void UpdateScoreAmount(int score);
    void UpdateProgressBar(int score);
    void DecreaseMoves(bool effect);
    void Set5Moves();

    // The bar's fill for a score: piecewise linear, star k at progressK.
    float FillFor(int score) const;
    static std::string CakeSprite(int cake, int stage);
    // The board takes a press of pause: it waits for a swap, with no move
    // under way.
    static bool PauseAvailable(const Board& board);
    // The dimmed look of a button that cannot be pressed now, as the booster
    // bar greys its buttons.
    static constexpr Color kUnavailable{0.55f, 0.55f, 0.55f, 0.7f};

protected:
    void Awake() override;
    void Start() override;

private:
    Routine StartUpdateScore(int target, RoutineName = "UITop.StartUpdateScore");
    Routine StartUpdateProgress(float target, RoutineName = "UITop.StartUpdateProgress");
    Routine Star2Gold(Handle<Image> progressStar, RoutineName = "UITop.Star2Gold");
    // Follows the board's state at the pace of the board's own waits.
    Routine FollowPauseAvailable(RoutineName = "UITop.FollowPauseAvailable");
    bool PauseAvailableNow() const;
    void ShowPauseAvailable(bool available);
    void Celebrate(bool& greeting, int cakeStage, Handle<Image> star);
    void ShowMoves();
    void RingAtMoves();

    UITopLevel level_;
};

}  // namespace crumb
