#pragma once

#include "engine/Vec.h"
#include "model/Kinds.h"

#include <array>
#include <string>
#include <string_view>

// What the board calls outside itself: the level screen, popups, sound,
// effects, daily missions, the tutorial. Each is a small interface whose
// default does nothing, so the board plays by the same rules whether or not the
// layers above are present. The layers above implement them.

namespace crumb {

// The moves, score and target display of the level screen.
class BoardHud {
public:
    virtual ~BoardHud() = default;
    virtual void DecreaseMoves(bool /*effect*/) {}
    virtual void Set5Moves() {}
    virtual void UpdateScoreAmount(int /*score*/) {}
    virtual void UpdateProgressBar(int /*score*/) {}
    virtual void UpdateTargetAmount(int /*target*/) {}
    // The end-of-level bonus: a star flies from the moves counter to `to` in
    // `seconds` along BonusStarArc (the screen knows where its counter is).
    virtual void FlyBonusStar(Vec3 /*to*/, float /*seconds*/) {}
    // Where the flying copies of slot 1..4 fly to, in world units.
    virtual Vec3 TargetIconPosition(int /*slot*/) const { return {}; }
    // One screen width in world units (twice the camera's orthographic size
    // times its aspect): how far the board slides out while a dead board is
    // recoloured. The default is the portrait window's.
    virtual float ScreenWorldWidth() const { return 2.0f * 5.0f * (405.0f / 720.0f); }
};

// Popups are opened by their resource name ("TargetPopup") and found again by
// that name followed by "(Clone)". A name that is not open is skipped.
class BoardPopups {
public:
    virtual ~BoardPopups() = default;
    virtual void Open(std::string_view /*popup*/) {}
    virtual void Close(std::string_view /*cloneName*/) {}
    virtual bool IsOpen(std::string_view /*cloneName*/) const { return false; }
};

// Sounds by the name of the sound player's operation ("SwapAudio") or clip
// ("collectTarget").
class BoardAudio {
public:
    virtual ~BoardAudio() = default;
    virtual void Play(std::string_view /*sound*/) {}
};

// Pooled effects and stripe animations shown at a world position.
class BoardEffects {
public:
    virtual ~BoardEffects() = default;
    virtual void Show(std::string_view /*path*/, Vec3 /*position*/) {}
    virtual void Stripe(std::string_view /*path*/, Vec3 /*position*/, float /*rotationDegrees*/) {}
};

// Daily mission progress (the missions themselves live above the board).
class BoardMissions {
public:
    virtual ~BoardMissions() = default;
    virtual void AddProgress(int /*type*/, int /*amount*/, bool /*save*/) {}
};

// The tutorial as the board sees it: whether a step is pending, which step,
// and the calls the board makes. The tutorial screens come later.
class Help {
public:
    virtual ~Help() = default;
    bool help = false;
    int step = 0;
    bool active = false;  // the tutorial's scene object is shown
    virtual void Show() {}
    virtual void Hide() {}
    virtual void HideOnSwapBack() {}
    // Moves the tutorial under the booster bar, as its child at `position`,
    // so it is drawn with the button it explains.
    virtual void AttachToBoosterBar(int /*position*/) {}
    // Shows the second step of a booster lesson: the step's picture made from
    // `prefab` and named `name` under the tutorial, then step 2.
    virtual void ShowSecondStep(std::string_view /*prefab*/, std::string_view /*name*/) { step = 2; }
};

// The booster bar as the level screen draws it: which buttons show, which
// react, the mark on the active one and the stock text of each.
class BoosterBarView {
public:
    virtual ~BoosterBarView() = default;
    virtual void ShowButton(BOOSTER_TYPE /*type*/, bool /*shown*/) {}
    virtual void ShowActiveMark(BOOSTER_TYPE /*type*/, bool /*shown*/) {}
    virtual void SetInteractable(BOOSTER_TYPE /*type*/, bool /*interactable*/) {}
    virtual void ShowAmount(BOOSTER_TYPE /*type*/, int /*amount*/) {}
};

// How a level ended, as the board reports it once at its end. What the
// player's progress, the score server, the leaderboard and the missions make
// of it is theirs to decide, in their own layers.
struct LevelTargetResult {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int color = 0;
    int amount = 0;     // what the level asked for
    int collected = 0;  // what was counted toward it
};

struct LevelResult {
    int level = 0;
    bool won = false;
    int score = 0;
    int star = 0;  // 0..3; 0 for a lost level
    int moveLeft = 0;
    // The level had no stars before this win: the star coins are paid.
    bool isNewStar = false;
    int bonusCoins = 0;  // the coins this win earns (0 unless isNewStar)
    std::array<LevelTargetResult, 4> targets{};
};

class LevelResults {
public:
    virtual ~LevelResults() = default;
    // The board of `level` is laid out and its opening popup has started.
    virtual void OnLevelStarted(int /*level*/) {}
    // The stars the player holds for `level` before this attempt.
    virtual int StarsBefore(int /*level*/) const { return 0; }
    virtual void OnLevelFinished(const LevelResult& /*result*/) {}
};

// The player's stocks of boosters. The board takes one when a booster is
// applied and reads them for the booster bar.
class BoosterStocks {
public:
    virtual ~BoosterStocks() = default;
    virtual int Amount(BOOSTER_TYPE /*type*/) const { return 0; }
    // Takes one; false when there was none to take.
    virtual bool Use(BOOSTER_TYPE /*type*/) { return false; }
};

// The online services below are not called by the board: the listeners of a
// level's result use them, and share them with the screens above.

// The score server as a level's result reaches it: the result of a won
// level. The request is started and not awaited; the client handles its own
// failures.
class ScoreServer {
public:
    virtual ~ScoreServer() = default;
    virtual void PostScoreStar(const std::string& /*fbID*/, int /*level*/, int /*score*/, int /*star*/) {}
};

// The social login state: whether a player is logged in, and their id.
class SocialLogin {
public:
    virtual ~SocialLogin() = default;
    virtual bool IsLoggedIn() const { return false; }
    virtual std::string UserId() const { return {}; }
};

// The game-services leaderboard.
class GameServices {
public:
    virtual ~GameServices() = default;
    virtual void ReportScore(const std::string& /*leaderboardId*/, long /*value*/) {}
};

struct BoardServices {
    BoardHud* hud = nullptr;
    BoardPopups* popups = nullptr;
    BoardAudio* audio = nullptr;
    BoardEffects* effects = nullptr;
    BoardMissions* missions = nullptr;
    Help* help = nullptr;
    // Where a finished level is reported; without one it is recorded nowhere.
    LevelResults* results = nullptr;
    // Without stocks every booster has none.
    BoosterStocks* stocks = nullptr;
};

// The do-nothing services a board falls back on for those it is not given.
struct BoardStandIns {
    BoardHud hud;
    BoardPopups popups;
    BoardAudio audio;
    BoardEffects effects;
    BoardMissions missions;
    Help help;
    LevelResults results;
    BoosterStocks stocks;
    // `services` with every gap filled by one of these.
    BoardServices Fill(BoardServices services) {
        if (!services.hud) services.hud = &hud;
        if (!services.popups) services.popups = &popups;
        if (!services.audio) services.audio = &audio;
        if (!services.effects) services.effects = &effects;
        if (!services.missions) services.missions = &missions;
        if (!services.help) services.help = &help;
        if (!services.results) services.results = &results;
        if (!services.stocks) services.stocks = &stocks;
        return services;
    }
};

}  // namespace crumb
